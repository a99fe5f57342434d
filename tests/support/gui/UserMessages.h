#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace velantro {
class VXNavigator;
class VXRoute;
} // namespace velantro

namespace velantro::test {

// Every message a window puts before its user, in the order shown: the text
// of each toast and of each warning or prompt dialog, recorded as it appears,
// so that a toast replaced at once by the next one still counts. Loading,
// progress and the transfer windows are not messages.
class UserMessages : public QObject {
public:
    explicit UserMessages(VXNavigator& navigator);

    const QStringList& texts() const { return m_texts; }
    void clear() { m_texts.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void noteNewRoutes();

    QPointer<VXNavigator> m_navigator;
    QList<QPointer<VXRoute>> m_seen;
    QStringList m_texts;
};

} // namespace velantro::test
