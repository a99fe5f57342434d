#pragma once

#include "core/model/ByteReader.h"

#include <QByteArrayView>
#include <QList>

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>

namespace velantro::decode {

// A value from the pedal that cannot be used: an index outside the list it
// addresses, a target that does not exist. Like ShortDataError it stops the
// message where it is found; what was stored before stays.
class BadReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reader over `data` from `offset` on; ShortDataError when the offset lies
// beyond the data.
inline ByteReader readerAt(QByteArrayView data, qint64 offset)
{
    if (offset < 0 || offset > data.size())
        throw ShortDataError("offset beyond the data");
    return ByteReader(data.sliced(offset));
}

// list[index] = value, or BadReplyError when the list has no such entry (or
// is absent). The index is 64-bit so that sums of pedal values cannot wrap.
template <class T> void storeEntry(QList<T>& list, qint64 index, T value, const char* what)
{
    if (index < 0 || index >= list.size())
        throw BadReplyError(std::string(what) + ": index " + std::to_string(index) + " outside " +
                            std::to_string(list.size()) + " entries");
    list[index] = value;
}

template <class T>
void storeEntry(std::optional<QList<T>>& list, qint64 index, T value, const char* what)
{
    if (!list)
        throw BadReplyError(std::string(what) + ": the list is not filled");
    storeEntry(*list, index, value, what);
}

// BadReplyError unless 0 <= value < count.
inline void requireIndex(qint64 value, qint64 count, const char* what)
{
    if (value < 0 || value >= count)
        throw BadReplyError(std::string(what) + " " + std::to_string(value) + " outside 0.." +
                            std::to_string(count - 1));
}

// The row whose `key` is `value` in a table sorted by that key; nullptr when none.
template <class Row> const Row* findRow(std::span<const Row> rows, qint32 Row::*key, qint32 value)
{
    const auto it = std::lower_bound(rows.begin(), rows.end(), value,
                                     [key](const Row& row, qint32 v) { return row.*key < v; });
    return it != rows.end() && (*it).*key == value ? &*it : nullptr;
}

} // namespace velantro::decode
