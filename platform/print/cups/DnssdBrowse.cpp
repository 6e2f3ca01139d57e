/*
 * Browses DNS-SD for IPP printers through Avahi in one bounded round on the calling thread. A
 * Round owns a simple poll loop, a client, one browser per service type and one resolver per
 * service being resolved. Its callbacks update offers_, tried_, resolving_ and the count of
 * browsers still browsing. run iterates the poll until both browsers have reported all-for-now and
 * no resolver is left, or until a failure, a stop or the deadline. The custom wait adds an eventfd
 * to the poll set, so a stop from another thread wakes the loop, and caps each wait at the time
 * left.
 */
#include "platform/print/cups/DnssdBrowse.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/address.h>
#include <avahi-common/malloc.h>
#include <avahi-common/simple-watch.h>
#include <avahi-common/strlst.h>

#include <net/if.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {

// Deleters that let unique_ptr free each Avahi object with its own free function.
struct PollFree {
    void operator()(AvahiSimplePoll* poll) const { avahi_simple_poll_free(poll); }
};
struct ClientFree {
    void operator()(AvahiClient* client) const { avahi_client_free(client); }
};
struct BrowserFree {
    void operator()(AvahiServiceBrowser* browser) const { avahi_service_browser_free(browser); }
};
struct ResolverFree {
    void operator()(AvahiServiceResolver* resolver) const { avahi_service_resolver_free(resolver); }
};
using Resolver = std::unique_ptr<AvahiServiceResolver, ResolverFree>;

// Becomes readable when the round is to stop, waking its wait.
class StopSignal {
public:
    // The eventfd is non-blocking and closed on exec. If it can't be made, fd_ is negative: raise
    // does nothing, and poll ignores the negative entry, so the round still ends by its deadline.
    StopSignal() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~StopSignal() {
        if (fd_ >= 0)
            close(fd_);
    }
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;
    int fd() const { return fd_; }
    // From any thread: a write to an eventfd is the kernel's to order.
    void raise() const {
        // The counter is never read back, so once raised the fd stays readable. run sees the stop
        // request on its next check and returns.
        const std::uint64_t one = 1;
        if (fd_ >= 0) [[maybe_unused]]
            const ssize_t written = write(fd_, &one, sizeof one);
    }

private:
    int fd_;
};

// The secure type comes first, and secure() compares against Types[0].
constexpr std::array<const char*, 2> Types{"_ipps._tcp", "_ipp._tcp"};

bool secure(const char* type) {
    return std::string_view(type) == Types[0];
}

// Where a service is offered; a printer offered several ways is resolved by its best one.
struct Offer {
    // The offer's interface, protocol, type and domain are the ones its resolver will use.
    AvahiIfIndex interface = AVAHI_IF_UNSPEC;
    AvahiProtocol protocol = AVAHI_PROTO_UNSPEC;
    std::string type;
    std::string domain;
    // The number of ADD events not yet matched by a REMOVE. At zero the offer is erased.
    int ways = 0;
};

// An absent key, a bad pair or a key without a value all give an empty string. The pair's strings
// are freed with Avahi's allocator.
std::string txtValue(AvahiStringList* txt, const char* key) {
    AvahiStringList* item = avahi_string_list_find(txt, key);
    char* name = nullptr;
    char* value = nullptr;
    if (!item || avahi_string_list_get_pair(item, &name, &value, nullptr) < 0)
        return {};
    std::string text = value ? value : "";
    avahi_free(name);
    avahi_free(value);
    return text;
}

// IPv4 is returned as printed. IPv6 is put in brackets, as a URI needs.
std::string hostOf(const AvahiAddress& address, AvahiIfIndex interface) {
    char text[AVAHI_ADDRESS_STR_MAX];
    avahi_address_snprint(text, sizeof text, &address);
    if (address.proto != AVAHI_PROTO_INET6)
        return text;
    std::string host = std::string("[") + text;
    // A link-local address means nothing without the interface it was seen on.
    const std::uint8_t* bytes = address.data.ipv6.address;
    char name[IF_NAMESIZE];
    // The test selects fe80::/10: the first byte is 0xfe and the top two bits of the second are
    // 10. The zone is appended with its percent sign encoded, for example "[fe80::1%25eth0]".
    if (bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0x80 &&
        if_indextoname(static_cast<unsigned>(interface), name))
        host += std::string("%25") + name;
    return host + "]";
}

class Round {
public:
    Round(const std::function<bool(const QString&)>& known, const std::function<void(DnssdPrinter)>& resolved,
          std::chrono::steady_clock::time_point end, std::stop_token stop)
        : known_(known), resolved_(resolved), end_(end), stop_(std::move(stop)) {}

    std::optional<QStringList> run() {
        poll_.reset(avahi_simple_poll_new());
        // No poll loop means no round at all, so the result is nothing.
        if (!poll_)
            return std::nullopt;
        avahi_simple_poll_set_func(poll_.get(), &Round::wait, this);
        int error = 0;
        client_.reset(avahi_client_new(avahi_simple_poll_get(poll_.get()), AvahiClientFlags(0),
                                       &Round::onClient, this, &error));
        // A client that can't be made means no daemon, and by the header's rule the network then
        // offers nothing.
        if (!client_)
            return QStringList();
        for (const char* type : Types) {
            browsers_.emplace_back(avahi_service_browser_new(client_.get(), AVAHI_IF_UNSPEC,
                                                             AVAHI_PROTO_UNSPEC, type, nullptr,
                                                             AvahiLookupFlags(0), &Round::onBrowse, this));
            if (!browsers_.back())
                return std::nullopt;
        }
        // The callback is registered only for the loop. If a stop was requested already, it raises
        // the signal at once.
        const std::stop_callback stopping(stop_, [this] { stopSignal_.raise(); });
        // The loop keeps going while a browser has not said all-for-now or a resolver is still
        // out.
        while (!failed_ && !(browsing_ == 0 && resolving_.empty())) {
            if (stop_.stop_requested() || std::chrono::steady_clock::now() >= end_)
                return std::nullopt;
            // The -1 timeout is not unbounded here: wait caps it at the round's end. A non-zero
            // return is an error or a quit.
            if (avahi_simple_poll_iterate(poll_.get(), -1) != 0)
                return std::nullopt;
        }
        if (failed_)
            return std::nullopt;
        // The names come from offers_, so a printer withdrawn during the round is not listed.
        QStringList seen;
        for (const auto& [name, offer] : offers_)
            seen.append(name);
        return seen;
    }

private:
    // The daemon's wait, woken by the stop as well, and never past the round's end.
    static int wait(pollfd* fds, unsigned count, int timeout, void* data) {
        // The daemon's entries are copied and the stop fd is appended.
        auto& self = *static_cast<Round*>(data);
        std::vector<pollfd> all(fds, fds + count);
        all.push_back({self.stopSignal_.fd(), POLLIN, 0});
        // Rounding up keeps the poll from waking just short of the end and spinning. A negative
        // remainder becomes 0.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(self.end_ - std::chrono::steady_clock::now());
        const int bound = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
        // Example: the daemon asks for 200 ms and 50 ms are left, so poll waits 50 ms.
        const int ready = ::poll(all.data(), all.size(), timeout < 0 ? bound : std::min(timeout, bound));
        if (ready < 0)
            return ready;
        // Only the daemon's own entries are copied back, and only they are counted. A stop alone
        // returns 0, and run then sees the stop request.
        std::copy_n(all.begin(), count, fds);
        return static_cast<int>(
            std::count_if(fds, fds + count, [](const pollfd& fd) { return fd.revents != 0; }));
    }

    static void onClient(AvahiClient*, AvahiClientState state, void* data) {
        // A client failure ends the round's loop, and run returns nothing.
        if (state == AVAHI_CLIENT_FAILURE)
            static_cast<Round*>(data)->failed_ = true;
    }

    static void onBrowse(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol,
                         AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
                         AvahiLookupResultFlags, void* data) {
        auto& self = *static_cast<Round*>(data);
        switch (event) {
        case AVAHI_BROWSER_NEW: {
            // operator[] makes an empty Offer with no ways for a name not yet seen.
            Offer& offer = self.offers_[QString::fromUtf8(name)];
            // The first way fills the offer, and a secure way replaces an insecure one. offer.ways
            // is read after the increment, so the count survives the replacement. Example: _ipp
            // then _ipps gives ways 1, then 2 with the secure type.
            if (offer.ways++ == 0 || (secure(type) && !secure(offer.type.c_str())))
                offer = Offer{interface, protocol, type, domain, offer.ways};
            self.resolve(QString::fromUtf8(name));
            break;
        }
        case AVAHI_BROWSER_REMOVE: {
            const auto at = self.offers_.find(QString::fromUtf8(name));
            // The offer is erased only when its last way is withdrawn.
            if (at != self.offers_.end() && --at->second.ways == 0)
                self.offers_.erase(at);
            break;
        }
        case AVAHI_BROWSER_ALL_FOR_NOW:
            // Each browser reports once, taking browsing_ from 2 down to 0.
            --self.browsing_;
            break;
        case AVAHI_BROWSER_FAILURE:
            self.failed_ = true;
            break;
        case AVAHI_BROWSER_CACHE_EXHAUSTED:
            break;
        }
    }

    // Resolved as soon as it is offered, and again should it turn out to be offered securely as well.
    void resolve(const QString& name) {
        const Offer& offer = offers_.at(name);
        // A printer already tried this round is tried again only if that try was insecure and the
        // offer is now secure.
        if (const auto at = tried_.find(name); at != tried_.end()) {
            if (secure(at->second.c_str()) || !secure(offer.type.c_str()))
                return;
        } else if (known_(name)) {
            tried_.emplace(name, Types[0]);
            return;
        }
        // This is recorded before the resolver is made. If the resolver can't be made, the name
        // stays tried and nothing is waited on for it.
        tried_[name] = offer.type;
        Resolver resolver(avahi_service_resolver_new(
            client_.get(), offer.interface, offer.protocol, name.toUtf8().constData(), offer.type.c_str(),
            offer.domain.c_str(), AVAHI_PROTO_UNSPEC, AvahiLookupFlags(0), &Round::onResolve, this));
        if (resolver)
            resolving_[name] = std::move(resolver);
    }

    static void onResolve(AvahiServiceResolver*, AvahiIfIndex interface, AvahiProtocol,
                          AvahiResolverEvent event, const char* name, const char* type, const char*,
                          const char*, const AvahiAddress* address, std::uint16_t port, AvahiStringList* txt,
                          AvahiLookupResultFlags, void* data) {
        auto& self = *static_cast<Round*>(data);
        const QString printer = QString::fromUtf8(name);
        // A service that did not resolve is tried again next round.
        if (event == AVAHI_RESOLVER_FOUND && address) {
            std::string resource = txtValue(txt, "rp");
            // Leading slashes are stripped so the URI below has exactly one slash: "/ipp/print"
            // becomes "ipp/print".
            resource.erase(0, resource.find_first_not_of('/'));
            QString shared;
            // A printer-type key marks a queue shared by a CUPS server. Its name follows
            // "printers/" or "classes/" in the resource path.
            if (avahi_string_list_find(txt, "printer-type")) {
                const QString path = QString::fromStdString(resource);
                for (const QString& prefix : {QStringLiteral("printers/"), QStringLiteral("classes/")})
                    if (path.startsWith(prefix))
                        shared = path.mid(prefix.size());
            }
            self.resolved_(DnssdPrinter{printer,
                                        std::string(secure(type) ? "ipps://" : "ipp://") +
                                            hostOf(*address, interface) + ":" + std::to_string(port) + "/" +
                                            resource,
                                        shared});
        } else {
            // Forgetting the try lets a later offer of this name start a new resolver.
            self.tried_.erase(printer);
        }
        // Freeing the resolver from its own callback is how the daemon's client is meant to be used.
        self.resolving_.erase(printer);
    }

    // These refer to the caller's functions. They stay valid because a Round lives only within
    // browseDnssdPrinters.
    const std::function<bool(const QString&)>& known_;
    const std::function<void(DnssdPrinter)>& resolved_;
    const std::chrono::steady_clock::time_point end_;
    const std::stop_token stop_;
    StopSignal stopSignal_;
    bool failed_ = false;
    // Browsers yet to report all-for-now, one per type.
    int browsing_ = static_cast<int>(Types.size());
    std::map<QString, Offer> offers_;
    // The type each printer was resolved by this round.
    std::map<QString, std::string> tried_;
    // Freed in reverse: what the client made before the client, the client before its poll.
    std::unique_ptr<AvahiSimplePoll, PollFree> poll_;
    std::unique_ptr<AvahiClient, ClientFree> client_;
    std::vector<std::unique_ptr<AvahiServiceBrowser, BrowserFree>> browsers_;
    // Declared last so it is destroyed first, before the browsers, the client and the poll loop.
    std::map<QString, Resolver> resolving_;
};

} // namespace

std::optional<QStringList> browseDnssdPrinters(const std::function<bool(const QString& name)>& known,
                                               const std::function<void(DnssdPrinter printer)>& resolved,
                                               std::chrono::milliseconds limit, std::stop_token stop) {
    // The deadline is fixed once, here, and bounds every wait of the round.
    Round round(known, resolved, std::chrono::steady_clock::now() + limit, std::move(stop));
    return round.run();
}
