#pragma once

#include "platform/print/cups/CupsSession.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

// The queue's name from its address on the local server, ipp://localhost:631/printers/NAME; empty for any
// other address.
QString queueNameOf(const char* uri);

// The name the local server is asked to give a network printer's temporary queue: the printer's own name
// where the server takes it as it stands, else its letters and digits with a digest of the whole name, so
// that two printers the server would name alike (Cyrillic names, say) get two queues.
QString temporaryQueueName(const QString& printer);

// Printers that DNS-SD knows and the server has no queue for, as the search found them, each known by its
// service instance name as advertised. One is printed on through a temporary queue that the local server
// makes when it is chosen (as libcups has it made, but with an end to the wait: a printer that is advertised
// and does not answer keeps the server trying for over a minute, libcups waiting with it); the server drops
// such a queue after a minute unused, so it is made again whenever it is gone. A printer a whole round of
// the search no longer saw has gone from the network: it is forgotten, and known only as gone. The search
// runs on a thread of its own and asks the server nothing; what it finds is shared with the print system's
// thread under a mutex.
class CupsNetworkPrinters {
public:
    // One round; see NetworkSearch.
    std::optional<QStringList> search(const std::function<void(const QString& name)>& found,
                                      std::chrono::milliseconds limit, std::stop_token stop);

    // The server's queues: a printer by one of their names is listed, and printed on, as the queue.
    void setQueues(const QStringList& names);
    // Found on the network, now or before it went.
    bool known(const QString& name) const;
    // The name of the queue to print on: the printer's temporary queue, made now if need be and waited for
    // until it takes jobs, QueueLimit at most; nothing when it can't be made or is not ready by then, or
    // `name` is not on the network now. While it waits, keepGoing (if any) is called every few hundredths of
    // a second; when it answers false the wait is given up with EAbort.
    std::optional<QString> queueFor(CupsSession& session, const QString& name,
                                    const std::function<bool()>& keepGoing = {});

    static constexpr std::chrono::milliseconds QueueLimit{4500};

private:
    struct Found {
        std::string uri; // where the printer takes jobs, by address
        QString queue;   // its temporary queue, once made
    };
    mutable std::mutex mutex_;
    std::map<QString, Found> found_;
    QStringList gone_;
    QStringList queues_;
    // Services that are the server's queues shared back to the network.
    QStringList shared_;
};
