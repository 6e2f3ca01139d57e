#include "platform/print/cups/CupsNetworkPrinters.h"

#include "platform/print/cups/CupsDestLookup.h"
#include "platform/os/Errors.h"
#include "platform/print/cups/CupsPassword.h"

#include <QByteArray>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace {

CupsDest copyOf(const cups_dest_t* dest) {
    cups_dest_t* copy = nullptr;
    if (cupsCopyDest(const_cast<cups_dest_t*>(dest), 0, &copy) != 1)
        return nullptr;
    return CupsDest(copy);
}

struct Search {
    CupsNetworkPrinters* printers;
    const std::function<void(const QString& name)>* found;
    std::stop_token stop;
    QStringList seen;
};

// How often the server is asked whether a queue it is making is ready, and the caller's events served.
constexpr std::chrono::milliseconds QueuePoll{100};
constexpr std::chrono::milliseconds EventPeriod{20};

enum class QueueState { Missing, Starting, Ready, Failed };

QueueState askQueueState(http_t* http, const QString& queue) {
    const IppMessage answer = CupsPassword::askingOnce(http, [&] {
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     queueUri(queue).constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "printer-state");
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        return IppMessage(cupsDoRequest(http, request, "/"));
    });
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return QueueState::Missing;
    if (!answer || status > IPP_STATUS_OK_EVENTS_COMPLETE)
        return QueueState::Failed;
    // Stopped while the server still makes it, and for good when the printer never answered.
    ipp_attribute_t* state = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM);
    return state && ippGetInteger(state, 0) != IPP_PSTATE_STOPPED ? QueueState::Ready : QueueState::Starting;
}

// The printer's address, ipp://HOST:PORT/..., in place of the DNS-SD name it was found by; nothing when it
// can't be resolved within `limit`. The server is to be given the address: a temporary queue made from the
// name brings the server down when it is deleted. The lookup runs on a thread of its own, over a copy of the
// destination, while this one calls keepGoing every EventPeriod; when that answers false the lookup is
// cancelled and the wait given up with EAbort.
std::optional<std::string> printerAddress(const cups_dest_t& dest, std::chrono::milliseconds limit,
                                          const std::function<bool()>& keepGoing) {
    CupsDest copy = copyOf(&dest);
    if (!copy)
        return std::nullopt;
    // The lookup's thread writes these; this one reads them once the thread has ended, or `ended` said so.
    std::optional<std::string> address;
    std::atomic<bool> ended{false};
    // libcups polls a plain int: stored to from here through atomic_ref, read only by the lookup's libcups.
    int cancel = 0;
    std::jthread lookup([&] {
        char resource[1024];
        // libcups resolves the name, keeps the address as the device's, and tries the printer there.
        const HttpConnection tried(cupsConnectDest(copy.get(), CUPS_DEST_FLAGS_DEVICE,
                                                   static_cast<int>(std::max<std::int64_t>(limit.count(), 1)),
                                                   &cancel, resource, sizeof resource, nullptr, nullptr));
        const char* uri = cupsGetOption("device-uri", copy->num_options, copy->options);
        if (uri && !std::strstr(uri, "._tcp"))
            address = uri;
        ended.store(true, std::memory_order_release);
    });
    while (!ended.load(std::memory_order_acquire)) {
        if (keepGoing && !keepGoing()) {
            std::atomic_ref<int>(cancel).store(1);
            lookup.join();
            throw EAbort();
        }
        std::this_thread::sleep_for(EventPeriod);
    }
    lookup.join();
    return address;
}

// Has the local server make a temporary queue for the printer at `device`, or find the one it has; the
// queue's name as the server gave it, or empty when it refused.
QString askLocalQueue(http_t* http, const char* printerName, const char* device) {
    const IppMessage answer = CupsPassword::askingOnce(http, [&] {
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_CREATE_LOCAL_PRINTER);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, device);
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, printerName);
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, printerName);
        return IppMessage(cupsDoRequest(http, request, "/"));
    });
    // One made before (by another run, or another program) is refused as "not possible", with its address.
    if (!answer)
        return {};
    ipp_attribute_t* uri = ippFindAttribute(answer.get(), "printer-uri-supported", IPP_TAG_URI);
    return queueNameOf(uri ? ippGetString(uri, 0, nullptr) : nullptr);
}

} // namespace

QString queueNameOf(const char* uri) {
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (!uri || httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host,
                                sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return {};
    const QByteArray path(resource);
    return path.startsWith("/printers/") ? QString::fromUtf8(path.mid(10)) : QString();
}

std::optional<QStringList> CupsNetworkPrinters::search(const std::function<void(const QString& name)>& found,
                                                       std::chrono::milliseconds limit, std::stop_token stop) {
    // The search asks the server nothing: libcups' enumeration would still ask it for its default, over a
    // connection nothing bounds, so that a silent server would hold the search, and the window's closing
    // with it. The calling thread is pointed at no server meanwhile (libcups keeps the server per thread).
    const std::string server = cupsServer();
    cupsSetServer("/dev/null");
    // Should the enumeration ever reach a server after all, its question comes to the program's prompt.
    CupsPassword::install();
    const auto backToServer = qScopeGuard([&] { cupsSetServer(server.c_str()); });
    // libcups polls a plain int of the caller's. Atomic: the stopping thread stores to it through atomic_ref;
    // only this thread's libcups reads it.
    int cancel = 0;
    const std::stop_callback stopping(stop, [&cancel] { std::atomic_ref<int>(cancel).store(1); });
    Search search{this, &found, stop, {}};
    const auto onDest = [](void* data, unsigned flags, cups_dest_t* dest) -> int {
        auto& s = *static_cast<Search*>(data);
        if (s.stop.stop_requested())
            return 0;
        if ((flags & CUPS_DEST_FLAGS_REMOVED) || dest->instance || !dest->name)
            return 1;
        const QString name = QString::fromUtf8(dest->name);
        {
            const std::lock_guard lock(s.printers->mutex_);
            if (s.printers->queues_.contains(name, Qt::CaseInsensitive))
                return 1;
            s.seen.append(name);
            if (s.printers->found_.count(name))
                return 1;
            CupsDest copy = copyOf(dest);
            if (!copy)
                return 1;
            s.printers->found_.emplace(name, Found{std::move(copy), {}});
            s.printers->gone_.removeAll(name);
        }
        (*s.found)(name);
        return !s.stop.stop_requested();
    };
    // Only what DNS-SD finds: the server's own queues are the list's already, and asking the server from
    // here would let a silent one hold the search.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + limit;
    cupsEnumDests(CUPS_DEST_FLAGS_NONE, static_cast<int>(limit.count()), &cancel,
                  CUPS_PRINTER_DISCOVERED, CUPS_PRINTER_DISCOVERED, onDest, &search);
    // The enumeration ends early once the network has answered for now; at the limit, it was cut short.
    if (stop.stop_requested() || Clock::now() >= end)
        return std::nullopt;
    const std::lock_guard lock(mutex_);
    for (auto at = found_.begin(); at != found_.end();) {
        if (search.seen.contains(at->first)) {
            ++at;
            continue;
        }
        gone_.append(at->first);
        at = found_.erase(at);
    }
    return search.seen;
}

void CupsNetworkPrinters::setQueues(const QStringList& names) {
    const std::lock_guard lock(mutex_);
    queues_ = names;
}

bool CupsNetworkPrinters::known(const QString& name) const {
    const std::lock_guard lock(mutex_);
    return found_.count(name) > 0 || gone_.contains(name);
}

std::optional<QString> CupsNetworkPrinters::queueFor(CupsSession& session, const QString& name,
                                                     const std::function<bool()>& keepGoing) {
    CupsDest dest;
    QString queue;
    {
        const std::lock_guard lock(mutex_);
        const auto at = found_.find(name);
        if (at == found_.end())
            return std::nullopt;
        dest = copyOf(at->second.dest.get());
        queue = at->second.queue;
    }
    if (!dest)
        return std::nullopt;
    // The whole wait, the printer's address included, ends within the limit.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + QueueLimit;
    CupsConnection& connection = session.connectionOrThrow();
    http_t* http = connection.get();
    QueueState state = queue.isEmpty() ? QueueState::Missing : askQueueState(http, queue);
    if (state == QueueState::Failed)
        return std::nullopt;
    if (state == QueueState::Missing) {
        const std::optional<std::string> device = printerAddress(
            *dest, std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()), keepGoing);
        if (!device)
            return std::nullopt;
        connection.progressed();
        queue = askLocalQueue(http, dest->name, device->c_str());
        if (queue.isEmpty())
            return std::nullopt;
        const std::lock_guard lock(mutex_);
        if (const auto at = found_.find(name); at != found_.end())
            at->second.queue = queue;
    }
    // The server looks the printer up and asks it what it can do before the queue takes jobs.
    for (;;) {
        connection.progressed();
        switch (askQueueState(http, queue)) {
        case QueueState::Ready:
            return queue;
        case QueueState::Missing:
        case QueueState::Failed:
            return std::nullopt;
        case QueueState::Starting:
            break;
        }
        const Clock::time_point next = Clock::now() + QueuePoll;
        if (next > end)
            return std::nullopt;
        while (Clock::now() < next) {
            if (keepGoing && !keepGoing())
                throw EAbort();
            std::this_thread::sleep_for(std::min<Clock::duration>(EventPeriod, next - Clock::now()));
        }
    }
}
