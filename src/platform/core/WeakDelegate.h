#pragma once

#include <QObject>
#include <QPointer>

namespace platform {

// A non-owning delegate reference that reads as empty once its object is gone.
// Delegates are QObjects (screens and views) that also implement the interface.
template<class Iface>
class WeakDelegate final
{
public:
    // False when the delegate is not a QObject: it cannot be tracked and reads as empty.
    bool set(Iface *delegate)
    {
        m_iface = delegate;
        m_object = dynamic_cast<QObject *>(delegate);
        return !delegate || m_object;
    }
    Iface *get() const { return m_object ? m_iface : nullptr; }
    QObject *object() const { return m_object; }
    explicit operator bool() const { return get() != nullptr; }
    Iface *operator->() const { return get(); }

private:
    QPointer<QObject> m_object;
    Iface *m_iface = nullptr;
};

} // namespace platform
