#pragma once

#include <QSaveFile>

#include <algorithm>

namespace velantro::test {

// Accepts `limit` bytes, then every write fails (a full disk, say).
class FailingSaveFile : public QSaveFile {
public:
    FailingSaveFile(const QString& path, qint64 limit) : QSaveFile(path), m_left(limit) {}

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 n = std::min(length, m_left);
        if (n <= 0)
            return -1;
        m_left -= n;
        return QSaveFile::writeData(data, n);
    }

private:
    qint64 m_left;
};

} // namespace velantro::test
