/*
 * Turns one queue's answer into document settings. The paper's name, size and margins are copied
 * as given. The resolution comes from effectiveResolution, which weighs the user's lpoptions
 * choice against what the printer lists.
 */
#include "platform/print/cups/CupsQueueSettings.h"

#include <QString>

std::optional<DocumentSettings> queueSettings(cups_dest_t* dest, const CupsSettingsAnswer& answer) {
    const std::optional<Resolution> resolution =
        effectiveResolution(dest, answer.resolutionDefault, answer.resolutions);
    // A paper with no resolution in effect gives no settings at all.
    if (!resolution)
        return std::nullopt;
    DocumentSettings settings;
    settings.paperName = QString::fromUtf8(answer.media);
    settings.paperWidth = answer.paper.width;
    settings.paperLength = answer.paper.length;
    settings.marginLeft = answer.paper.left;
    settings.marginRight = answer.paper.right;
    settings.marginTop = answer.paper.top;
    settings.marginBottom = answer.paper.bottom;
    settings.xResolution = resolution->across;
    settings.yResolution = resolution->down;
    return settings;
}
