/*
 * Resolves a host name through a runner, by default a detached thread, and passes the outcome back
 * in a slot guarded by a mutex. The job owns a share of that slot and copies of the host and port,
 * so it does not touch the lookup object, which may be gone before it ends. Numeric() and System()
 * use the same getaddrinfo call with different flags.
 */
#include "platform/link/NameLookup.h"

#include <netdb.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

namespace devicelink {

namespace {

std::optional<NameLookup::Address> First(const std::string& host, std::uint16_t port, int flags, int* error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The port is already digits, so no service name needs looking up.
    hints.ai_flags = AI_NUMERICSERV | flags;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int e = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (error != nullptr) *error = e;
    if (e != 0 || found == nullptr) {
        if (found != nullptr) ::freeaddrinfo(found);
        return std::nullopt;
    }
    NameLookup::Address out;
    // The length is capped at the storage size, so the copy cannot run past it.
    out.size = static_cast<socklen_t>(std::min<std::size_t>(found->ai_addrlen, sizeof out.socket));
    std::memcpy(&out.socket, found->ai_addr, out.size);
    ::freeaddrinfo(found);
    return out;
}

}  // namespace

NameLookup::NameLookup(std::string host, std::uint16_t port, Resolver resolve, Runner run)
    : host_(std::move(host)), shared_(std::make_shared<Shared>()) {
    if (!resolve) resolve = &NameLookup::System;
    auto job = [shared = shared_, resolve = std::move(resolve), host = host_, port] {
        // Resolving before the lock is taken keeps Take() from waiting on a slow name server.
        Result result = resolve(host, port);
        const std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
    };
    if (run) {
        run(std::move(job));
        return;
    }
    try {
        // The lookup cannot be stopped halfway: a cancelled one finishes alone and is forgotten.
        std::thread(std::move(job)).detach();
    } catch (const std::system_error& e) {
        // A thread that cannot start becomes an ordinary failed result, which the caller gets from
        // Take().
        const std::lock_guard lock(shared_->mutex);
        shared_->result = Result{std::nullopt, std::string("cannot start a name lookup: ") + e.what()};
    }
}

NameLookup::~NameLookup() = default;

std::optional<NameLookup::Result> NameLookup::Take() {
    const std::lock_guard lock(shared_->mutex);
    std::optional<Result> out = std::move(shared_->result);
    // A moved-from optional still counts as holding a value, so without this reset the next Take()
    // would return an emptied result.
    shared_->result.reset();
    return out;
}

std::optional<NameLookup::Address> NameLookup::Numeric(const std::string& host, std::uint16_t port) {
    // AI_NUMERICHOST never asks a name server.
    return First(host, port, AI_NUMERICHOST, nullptr);
}

NameLookup::Result NameLookup::System(const std::string& host, std::uint16_t port) {
    int error = 0;
    if (auto address = First(host, port, 0, &error)) return {address, {}};
    return {std::nullopt, error != 0 ? ::gai_strerror(error) : "no address"};
}

}  // namespace devicelink
