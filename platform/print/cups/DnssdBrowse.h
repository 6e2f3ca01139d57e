#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

// An IPP printer the network advertises over DNS-SD, as its service was resolved.
struct DnssdPrinter {
    // The service instance name, as advertised: what identifies the printer on the network.
    QString name;
    // Where it takes jobs, by address: ipp://ADDRESS:PORT/RESOURCE (ipps when it offers that).
    std::string uri;
    // The queue's name when a CUPS server shares the printer as one of its queues, else empty.
    QString sharedQueue;
};

// One round of browsing the network's IPP printers (_ipp._tcp and _ipps._tcp) through the Avahi daemon,
// until the network has answered for now and every new service is resolved. Each service instance is one
// printer however many types and interfaces it comes by (the secure type preferred). A service that
// `known` answers true for is not resolved again; each other one is handed to `resolved` as it resolves.
// Returns the names of all printers the round saw; nothing when it was stopped, `limit` passed or the
// daemon failed meanwhile. No daemon: the network offers nothing.
std::optional<QStringList> browseDnssdPrinters(const std::function<bool(const QString& name)>& known,
                                               const std::function<void(DnssdPrinter printer)>& resolved,
                                               std::chrono::milliseconds limit, std::stop_token stop);
