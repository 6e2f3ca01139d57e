#include "platform/print/cups/CupsNetworkPrinters.h"

#include "platform/os/Errors.h"
#include "platform/print/cups/CupsDestLookup.h"
#include "platform/print/cups/CupsPassword.h"
#include "platform/print/cups/DnssdBrowse.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>

namespace {

// How often the server is asked whether a queue it is making is ready, and the caller's events served.
constexpr std::chrono::milliseconds QueuePoll{100};
constexpr std::chrono::milliseconds EventPeriod{20};

enum class QueueState { Missing, Starting, Ready, Failed };

QueueState askQueueState(http_t* http, const QString& queue) {
    const IppMessage answer = askQueueAttribute(http, queue, "printer-state");
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return QueueState::Missing;
    if (!answer || status > IPP_STATUS_OK_EVENTS_COMPLETE)
        return QueueState::Failed;
    // Stopped while the server still makes it, and for good when the printer never answered.
    ipp_attribute_t* state = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM);
    return state && ippGetInteger(state, 0) != IPP_PSTATE_STOPPED ? QueueState::Ready : QueueState::Starting;
}

// Has the local server make a temporary queue for the printer at `device`, or find the one it has; the
// queue's name as the server gave it, or empty when it refused.
QString askLocalQueue(http_t* http, const QString& queueName, const QString& printer,
                      const std::string& device) {
    const IppMessage answer = CupsPassword::askingOnce(http, [&] {
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_CREATE_LOCAL_PRINTER);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, device.c_str());
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr,
                     queueName.toUtf8().constData());
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr,
                     printer.toUtf8().constData());
        return IppMessage(cupsDoRequest(http, request, "/"));
    });
    // One made before (by another run, or another program) is refused as "not possible", with its address.
    if (!answer)
        return {};
    ipp_attribute_t* uri = ippFindAttribute(answer.get(), "printer-uri-supported", IPP_TAG_URI);
    return queueNameOf(uri ? ippGetString(uri, 0, nullptr) : nullptr);
}

} // namespace

QString temporaryQueueName(const QString& printer) {
    QString ascii;
    for (const QChar c : printer) {
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_'))
            ascii += c;
        else if (!ascii.endsWith(u'_'))
            ascii += u'_';
    }
    if (ascii == printer && !ascii.isEmpty() && ascii.size() <= 64)
        return ascii;
    // Names cupsd would make alike stay apart by a digest of the whole name, the same from run to run so that
    // a queue made before is found again.
    const QByteArray digest =
        QCryptographicHash::hash(printer.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    ascii.truncate(40);
    if (!ascii.isEmpty() && !ascii.endsWith(u'_'))
        ascii += u'_';
    return ascii + QString::fromLatin1(digest);
}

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
                                                       std::chrono::milliseconds limit,
                                                       std::stop_token stop) {
    // The search asks the server nothing, so that a silent server can hold neither the search nor the
    // window's closing; the network's printers are the Avahi daemon's to tell.
    const auto known = [this](const QString& name) {
        const std::lock_guard lock(mutex_);
        return found_.count(name) > 0 || queues_.contains(name, Qt::CaseInsensitive) ||
               shared_.contains(name);
    };
    const auto resolved = [&](DnssdPrinter printer) {
        {
            const std::lock_guard lock(mutex_);
            // The server's own queues, shared back to the network, are the list's already.
            if (!printer.sharedQueue.isEmpty() &&
                queues_.contains(printer.sharedQueue, Qt::CaseInsensitive)) {
                shared_.append(printer.name);
                return;
            }
            found_.insert_or_assign(printer.name, Found{std::move(printer.uri), {}});
            gone_.removeAll(printer.name);
        }
        found(printer.name);
    };
    const std::optional<QStringList> seen = browseDnssdPrinters(known, resolved, limit, std::move(stop));
    if (!seen)
        return std::nullopt;
    const std::lock_guard lock(mutex_);
    QStringList present;
    for (auto at = found_.begin(); at != found_.end();) {
        if (seen->contains(at->first)) {
            present.append(at->first);
            ++at;
            continue;
        }
        gone_.append(at->first);
        at = found_.erase(at);
    }
    return present;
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
    std::string device;
    QString queue;
    {
        const std::lock_guard lock(mutex_);
        const auto at = found_.find(name);
        if (at == found_.end())
            return std::nullopt;
        device = at->second.uri;
        queue = at->second.queue;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + QueueLimit;
    CupsConnection& connection = session.connectionOrThrow();
    http_t* http = connection.get();
    QueueState state = queue.isEmpty() ? QueueState::Missing : askQueueState(http, queue);
    if (state == QueueState::Failed)
        return std::nullopt;
    if (state == QueueState::Ready)
        return queue;
    if (state == QueueState::Missing) {
        queue = askLocalQueue(http, temporaryQueueName(name), name, device);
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
