#pragma once

#include <QObject>

#include <utility>

namespace velantro {

// Signal carrier for Observable<T>; templates cannot declare signals themselves.
class ObservableBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void changed();
};

// A value that views watch. `set` signals only when the value really changes.
template <class T> class Observable : public ObservableBase {
public:
    explicit Observable(T initial = T{}, QObject* parent = nullptr)
        : ObservableBase(parent), m_value(std::move(initial))
    {
    }

    const T& get() const { return m_value; }
    const T& operator()() const { return m_value; }

    // Returns true when the value changed (and `changed` was emitted).
    bool set(T value)
    {
        if (m_value == value)
            return false;
        m_value = std::move(value);
        emit changed();
        return true;
    }

    // For containers changed in place: the caller says that something changed.
    template <class F> void modify(F&& change)
    {
        std::forward<F>(change)(m_value);
        emit changed();
    }

private:
    T m_value;
};

} // namespace velantro
