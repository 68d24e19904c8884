#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace devicelink {

/// A host name turned into an address away from the calling thread, so that a slow name server
/// never holds up a frame: the lookup starts when the object is made, Take() is asked each frame,
/// and dropping the object cancels it (a result that comes later is thrown away).
///
/// An address written as numbers ("192.168.1.20", "::1", "fe80::1%eth0") needs no lookup: Numeric()
/// reads it at once.
class NameLookup {
public:
    struct Address {
        sockaddr_storage socket{};
        socklen_t size = 0;
    };
    /// What a lookup gives: an address, or why there is none.
    struct Result {
        std::optional<Address> address;
        std::string error;
    };
    /// The blocking lookup itself; it runs wherever the runner puts it.
    using Resolver = std::function<Result(const std::string& host, std::uint16_t port)>;
    /// Runs a job somewhere else; by default on a thread of its own.
    using Runner = std::function<void(std::function<void()> job)>;

    /// Starts looking up `host`; empty `resolve` and `run` mean the system's resolver on a thread.
    NameLookup(std::string host, std::uint16_t port, Resolver resolve = {}, Runner run = {});
    ~NameLookup();
    NameLookup(const NameLookup&) = delete;
    NameLookup& operator=(const NameLookup&) = delete;

    /// The result once the lookup has ended, once; nullopt while it runs.
    std::optional<Result> Take();
    const std::string& host() const { return host_; }

    /// The address when `host` is written as numbers; nullopt when it is a name.
    static std::optional<Address> Numeric(const std::string& host, std::uint16_t port);
    /// The system's resolver (getaddrinfo): the first address of a stream socket.
    static Result System(const std::string& host, std::uint16_t port);

private:
    /// What the job and the lookup share; the job keeps it alive after a cancel.
    struct Shared {
        std::mutex mutex;
        std::optional<Result> result;
    };

    std::string host_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace devicelink
