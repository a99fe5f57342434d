#pragma once

#include <QString>
#include <QWidget>

namespace velantro {

// A titled group box: the child framed by a thin white rounded border whose
// top edge is broken by the title. The title is shown as given (callers pass
// translated text) and can be set again after a language change.
class VXBorderTextWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBorderTop = 8;

    VXBorderTextWidget(const QString& title, QWidget* child, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return m_title; }
    QWidget* child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QWidget* m_child;
};

} // namespace velantro
