/*
 * Wraps another print system so that each call, and each call on the printer handles and device
 * contexts it hands out, may fail at random at the set failure rate, the way a real print system
 * can fail at that point. Each failure is decided by strike(), which counts it. Steps that can
 * only go on or throw go through refuse(). The wrapped handles and contexts keep a reference to
 * this system, so it must outlive them.
 */
#include "ChaosPrintSystem.h"

#include "platform/os/Errors.h"

#include <string>

namespace {

// Each run of a page is a chance to break off; the whole page should break off about as often as one call.
constexpr double RunShare = 0.01;

class ChaosHandle : public PrinterHandle {
public:
    ChaosHandle(ChaosPrintSystem& chaos, std::unique_ptr<PrinterHandle> inner)
        : chaos_(chaos), inner_(std::move(inner)) {}
    std::optional<DocumentSettings> documentSettings() override {
        if (chaos_.strike())
            return std::nullopt;
        return inner_->documentSettings();
    }

private:
    ChaosPrintSystem& chaos_;
    std::unique_ptr<PrinterHandle> inner_;
};

// Sits between the drawing code and the inner context's page. A run or fill may throw partway
// through a page, leaving the earlier runs already drawn on the inner page. inner_ is not owned
// and must be attached before any call.
class ChaosPage : public PixelRunSink {
public:
    explicit ChaosPage(ChaosPrintSystem& chaos) : chaos_(chaos) {}
    void attach(PixelRunSink* inner) { inner_ = inner; }
    int width() const override { return inner_->width(); }
    int height() const override { return inner_->height(); }
    void run(const PixelRun& r) override {
        // Example: at a failure rate of 0.2, each run fails with chance 0.002, so a page of 100
        // runs breaks off with chance 1 - 0.998^100, about 0.18, close to the 0.2 of one whole
        // call.
        if (chaos_.strike(RunShare))
            chaos_.refuse("drawing");
        inner_->run(r);
    }
    void fill(int l, int t, int r, int b, TColor c) override {
        if (chaos_.strike(RunShare))
            chaos_.refuse("filling");
        inner_->fill(l, t, r, b, c);
    }

private:
    ChaosPrintSystem& chaos_;
    PixelRunSink* inner_ = nullptr;
};

class ChaosContext : public DeviceContext {
public:
    // inner_ is declared before page_, so it exists when the body attaches page_ to the inner
    // context's page.
    ChaosContext(ChaosPrintSystem& chaos, std::unique_ptr<DeviceContext> inner)
        : chaos_(chaos), inner_(std::move(inner)), page_(chaos) {
        page_.attach(&inner_->page());
        // Decided once per context: a printer reports the same sizes for as long as it is asked.
        if (chaos_.strike())
            zeroSize_ = chaos_.coin() ? 1 : 2;
    }
    // A zeroSize_ of 1 zeroes only the millimetre sizes. A zeroSize_ of 2 zeroes the pixel sizes
    // as well.
    DeviceCaps caps() const override {
        DeviceCaps caps = inner_->caps();
        if (zeroSize_ >= 1)
            caps.horzSize = caps.vertSize = 0;
        if (zeroSize_ == 2)
            caps.horzRes = caps.vertRes = 0;
        return caps;
    }
    void setAbortProc(std::function<bool()> proc) override { inner_->setAbortProc(std::move(proc)); }
    void startDoc(const QString& title) override {
        // Counted before the step may throw, so a start that is refused still counts as a started
        // document.
        chaos_.countDocument();
        step("startDoc");
        inner_->startDoc(title);
    }
    void startPage() override {
        step("startPage");
        inner_->startPage();
    }
    PixelRunSink& page() override { return page_; }
    void endPage() override {
        step("endPage");
        inner_->endPage();
    }
    void endDoc() override {
        step("endDoc");
        inner_->endDoc();
        // Refused after the hand-over, as a server that drops the connection at the end.
        if (chaos_.strike())
            chaos_.refuse("the end of the document");
    }

private:
    void step(const char* name) {
        if (chaos_.strike())
            chaos_.refuse(name);
    }

    ChaosPrintSystem& chaos_;
    std::unique_ptr<DeviceContext> inner_;
    ChaosPage page_;
    int zeroSize_ = 0;
};

} // namespace

// When the rate is 0 or less this returns false without drawing from the generator, so a
// pass-through run leaves the random sequence untouched. Each true result adds one to strikes_.
bool ChaosPrintSystem::strike(double share) {
    const double rate = rate_ * share;
    if (rate <= 0 || !std::bernoulli_distribution(rate)(random_))
        return false;
    ++strikes_;
    return true;
}

// Always throws an EOSError with code 1282 and a message naming the step, for example "The print
// system refused drawing."
void ChaosPrintSystem::refuse(const char* step) {
    throw EOSError(1282, std::string("The print system refused ") + step + ".");
}

QStringList ChaosPrintSystem::printers() {
    if (strike())
        return {};
    return inner_.printers();
}

// A struck call answers either that there is no default printer or that the call failed with code
// 1282; coin() picks which.
DefaultPrinterAnswer ChaosPrintSystem::defaultPrinter() {
    if (strike())
        return coin() ? DefaultPrinterAnswer::none()
                      : DefaultPrinterAnswer::failure(1282, QStringLiteral("The print system is away."));
    return inner_.defaultPrinter();
}

std::optional<QString> ChaosPrintSystem::userDefaultPrinterName() {
    if (strike())
        return std::nullopt;
    return inner_.userDefaultPrinterName();
}

std::unique_ptr<PrinterHandle> ChaosPrintSystem::openPrinter(const QString& name) {
    if (strike())
        return nullptr;
    std::unique_ptr<PrinterHandle> handle = inner_.openPrinter(name);
    // A null inner handle is returned as null rather than wrapped.
    if (!handle)
        return nullptr;
    return std::make_unique<ChaosHandle>(*this, std::move(handle));
}

// Both query and print contexts pass through here, so either kind can report zero sizes and refuse
// steps.
std::unique_ptr<DeviceContext> ChaosPrintSystem::wrap(std::unique_ptr<DeviceContext> context) {
    if (!context)
        return nullptr;
    return std::make_unique<ChaosContext>(*this, std::move(context));
}

std::unique_ptr<DeviceContext> ChaosPrintSystem::createQueryContext(const QString& device,
                                                          const DocumentSettings& settings) {
    if (strike())
        return nullptr;
    return wrap(inner_.createQueryContext(device, settings));
}

std::unique_ptr<DeviceContext> ChaosPrintSystem::createPrintContext(const QString& device,
                                                          const DocumentSettings& settings) {
    if (strike())
        return nullptr;
    return wrap(inner_.createPrintContext(device, settings));
}
