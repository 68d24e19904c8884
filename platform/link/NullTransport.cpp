/*
 * Stands in where there is no link: an offer is only logged, a send returns false, and a
 * connection attempt posts a failure for the next Poll().
 */
#include "platform/link/NullTransport.h"

#include <spdlog/spdlog.h>

namespace devicelink {

void NullTransport::Listen(const std::string& serviceId) {
    spdlog::info("no device link on this machine: nobody can connect to '{}'", serviceId);
}

void NullTransport::Connect(const std::string& address, const std::string& serviceId) {
    (void)serviceId;
    Post(ConnectFailed{"no device link on this machine (asked for '" + address + "')"});
}

bool NullTransport::Send(Bytes message) {
    (void)message;
    return false;
}

}  // namespace devicelink
