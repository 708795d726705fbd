/*
 * Writes the failure line to stderr as UTF-8 and flushes it at once; holding and releasing
 * platform reports do nothing here.
 */
#include "app/internal/start_failure_report.h"

#include <cstdio>

namespace app {

void ReportStartFailure(const DisplayEnvironment& environment) {
    const QByteArray line = (PlatformFailureLine(environment) + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}

void HoldPlatformReports() {}

void ReleasePlatformReports() {}

} // namespace app
