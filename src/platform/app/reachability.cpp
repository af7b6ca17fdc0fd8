/*
 * Turns the system's interface list into plain records and judges from them whether the machine is
 * online. Outside the browser, machineHasNetwork takes a fresh list on each call, classify sorts
 * each address by family and prefix, and anyRoutableInterface looks for one entry that passes
 * every test. A page asks navigator.onLine instead.
 */
#include "platform/app/reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstring>

namespace pm {

namespace {

[[maybe_unused]] NetInterface::Address classify(const sockaddr* addr) {  // unused in a page
    if (!addr) return NetInterface::Address::None;
    if (addr->sa_family == AF_INET) {
        sockaddr_in in{};
        std::memcpy(&in, addr, sizeof in);
        const bool linkLocal = (ntohl(in.sin_addr.s_addr) >> 16) == 0xa9fe;  // 169.254.0.0/16
        return linkLocal ? NetInterface::Address::IPv4LinkLocal : NetInterface::Address::IPv4;
    }
    if (addr->sa_family == AF_INET6) {
        sockaddr_in6 in6{};
        std::memcpy(&in6, addr, sizeof in6);
        const unsigned char* bytes = in6.sin6_addr.s6_addr;
        // The prefix ends inside the second byte, so the mask keeps its top two bits: 0x80 to 0xbf
        // match.
        const bool linkLocal = bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0x80;  // fe80::/10
        return linkLocal ? NetInterface::Address::IPv6LinkLocal : NetInterface::Address::IPv6;
    }
    return NetInterface::Address::None;  // AF_PACKET and friends carry no IP address
}

}  // namespace

std::vector<NetInterface> listNetInterfaces() {
    std::vector<NetInterface> result;
#ifndef __EMSCRIPTEN__  // a page sees no interfaces
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which machineHasNetwork then reports as no network.
    if (getifaddrs(&list) != 0) return result;
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        NetInterface entry;
        entry.name = it->ifa_name ? it->ifa_name : "";
        entry.up = it->ifa_flags & IFF_UP;
        entry.running = it->ifa_flags & IFF_RUNNING;
        entry.loopback = it->ifa_flags & IFF_LOOPBACK;
        entry.address = classify(it->ifa_addr);
        result.push_back(std::move(entry));
    }
    // The entries hold their own copies of the names, so they outlive the list.
    freeifaddrs(list);
#endif
    return result;
}

bool anyRoutableInterface(const std::vector<NetInterface>& interfaces) {
    for (const NetInterface& i : interfaces) {
        const bool routable =
            i.address == NetInterface::Address::IPv4 || i.address == NetInterface::Address::IPv6;
        if (i.up && i.running && !i.loopback && routable) return true;
    }
    return false;
}

bool machineHasNetwork() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
    return anyRoutableInterface(listNetInterfaces());
#endif
}

}  // namespace pm
