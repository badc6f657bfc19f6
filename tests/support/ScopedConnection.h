#pragma once

#include <QObject>
#include <QPointer>

#include <utility>

namespace vqtest {

// A connection that lasts no longer than the scope holding it. A test's lambda that writes to
// the test's locals is cut as they go, also when a failed check returns early: left connected,
// it would write to a dead list in the next test function and crash it.
class ScopedConnection
{
public:
    explicit ScopedConnection(QMetaObject::Connection connection)
        : m_connection(std::move(connection))
    {
    }
    ScopedConnection(ScopedConnection &&other) noexcept
        : m_connection(std::exchange(other.m_connection, {}))
    {
    }
    ~ScopedConnection() { disconnect(); }
    ScopedConnection(const ScopedConnection &) = delete;
    ScopedConnection &operator=(const ScopedConnection &) = delete;
    ScopedConnection &operator=(ScopedConnection &&) = delete;

    // Cuts it before the scope ends.
    void disconnect() { QObject::disconnect(m_connection); }

private:
    QMetaObject::Connection m_connection;
};

// Deletes what it holds as the scope holding it ends: a list fed by a source local to the test
// goes before its source, also when a failed check returns early; left on the screen, it would
// ask the dead source as the next test function tears the window down.
class DeletedWithScope
{
public:
    explicit DeletedWithScope(QObject *object)
        : m_object(object)
    {
    }
    ~DeletedWithScope() { delete m_object.data(); }
    DeletedWithScope(const DeletedWithScope &) = delete;
    DeletedWithScope &operator=(const DeletedWithScope &) = delete;

private:
    QPointer<QObject> m_object;
};

} // namespace vqtest
