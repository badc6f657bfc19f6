#pragma once

#include <QObject>
#include <QPointer>

// A non-owning delegate reference that reads as empty once its object is gone.
// Delegates are QObjects (screens and views) that also implement the interface.
template<class Iface>
class VQWeakDelegate final
{
public:
    void set(Iface *delegate)
    {
        m_iface = delegate;
        m_object = dynamic_cast<QObject *>(delegate);
    }
    Iface *get() const { return m_object ? m_iface : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    Iface *operator->() const { return get(); }

private:
    QPointer<QObject> m_object;
    Iface *m_iface = nullptr;
};
