// Connection: the link between one subscription and the event it was made on, as Subscribe returns it.
// ScopedConnection: a connection owned by the subscriber; it breaks the link when it goes (a member of the
// subscribing component goes with the component), so nothing has to unsubscribe by hand.
//
// Disconnect removes exactly that subscription, once; it is safe to call again, after the event has gone,
// and from inside the event's own raise (the raise in progress still calls its snapshot, as for
// unsubscribing). A default connection is linked to nothing. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace snoot {

namespace internal {
// What an event offers its connections: removal of one subscription by its id.
class Subscriptions {
  public:
    virtual ~Subscriptions() = default;
    virtual void Remove(uint64_t id) = 0;
    virtual bool Contains(uint64_t id) const = 0;
};
}  // namespace internal

class Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<internal::Subscriptions> event, uint64_t id)
        : _event(std::move(event)), _id(id) {}

    // Removes the subscription if the event still exists and it is still there; afterwards links nothing.
    void Disconnect() {
        if (auto event = _event.lock()) event->Remove(_id);
        _event.reset();
    }
    // True while the subscription is on its event (not disconnected, unsubscribed, cleared, or gone).
    bool IsConnected() const {
        auto event = _event.lock();
        return event && event->Contains(_id);
    }

  private:
    std::weak_ptr<internal::Subscriptions> _event;
    uint64_t _id = 0;
};

class ScopedConnection {
  public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : _connection(std::move(connection)) {}
    ~ScopedConnection() { _connection.Disconnect(); }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept : _connection(std::exchange(other._connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            _connection.Disconnect();
            _connection = std::exchange(other._connection, {});
        }
        return *this;
    }
    // Holds a new subscription; the one held before is disconnected first.
    ScopedConnection& operator=(Connection connection) {
        _connection.Disconnect();
        _connection = std::move(connection);
        return *this;
    }

    void Disconnect() { _connection.Disconnect(); }
    bool IsConnected() const { return _connection.IsConnected(); }

  private:
    Connection _connection;
};

}  // namespace snoot
