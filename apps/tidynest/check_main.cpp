/*
 * Runs the content checker over the chosen asset folder and overlays without building a backend,
 * and prints its report.
 */
#include "apps/tidynest/check_main.h"

#include <cstdio>

#include "apps/tidynest/app_setup.h"
#include "tools/content_check/content_checker.h"
#ifdef TIDYNEST_HAS_RASTER
#include "backends/raster/picture_alpha.h"
#endif

int runContentCheck(const AppOptions& opt) {
    tn::content::CheckOptions check;
    check.assetDir = assetFolder(opt);
    check.assetOverlays = opt.overlays;
    // With --room the list holds that one room; otherwise it keeps its default.
    if (opt.room) check.rooms = {*opt.room};
#ifdef TIDYNEST_HAS_RASTER
    check.inkMask = tn::rasterizePictureAlpha;
#endif
    const tn::content::Report report = tn::content::checkContent(check);
    std::fputs(tn::content::formatReport(report).c_str(), stdout);
    return report.clean() ? 0 : 1;
}
