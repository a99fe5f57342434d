#pragma once

#include <QStringList>
#include <QtGlobal>

namespace velantro::test {

// Collects the console lines (Qt messages) printed while it lives.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    QStringList lines() const;
    bool contains(const QString& line) const { return lines().contains(line); }
    void clear();

private:
    QtMessageHandler m_previous;
};

} // namespace velantro::test
