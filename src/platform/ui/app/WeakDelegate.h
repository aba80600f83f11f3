#pragma once

#include <QObject>
#include <QPointer>

namespace platform {

// A delegate pointer that does not own. When the delegate is a QObject, its destruction is noticed
// and the pointer reads as none, so that a screen that went away is never called back.
template <typename T>
class WeakDelegate
{
public:
    WeakDelegate() = default;
    WeakDelegate(T* delegate) { *this = delegate; }

    WeakDelegate& operator=(T* delegate)
    {
        m_delegate = delegate;
        m_object = dynamic_cast<QObject*>(delegate);
        m_isObject = m_object != nullptr;
        return *this;
    }

    T* get() const { return m_isObject && !m_object ? nullptr : m_delegate; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_delegate = nullptr;
    QPointer<QObject> m_object;
    bool m_isObject = false;
};

} // namespace platform
