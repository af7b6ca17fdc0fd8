// Whether the machine has a network it could reach the outside through, judged from its interfaces.
// It says nothing about a particular server; it is the cheap "are we offline?" check the game needs.
#pragma once

#include <string>
#include <vector>

namespace pm {

struct NetInterface {
    std::string name;
    bool up = false;       // administratively up
    bool running = false;  // has a carrier / link
    bool loopback = false;
    enum class Address { None, IPv4, IPv4LinkLocal, IPv6, IPv6LinkLocal } address = Address::None;
};

// One entry per interface address, as getifaddrs reports them.
std::vector<NetInterface> listNetInterfaces();

// True when some non-loopback interface is up, running and holds an IPv4 or IPv6 address that is not
// link-local (a link-local address alone means no router answered, so nothing beyond the cable).
bool anyRoutableInterface(const std::vector<NetInterface>& interfaces);

// anyRoutableInterface(listNetInterfaces()); in the browser, which shows no interfaces, whether the
// browser itself says it is online.
bool machineHasNetwork();

}  // namespace pm
