/*
 * Gives the local time as an OLE date; Today drops the time of day from whatever Now answers.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace velmora {

double Clock::Today() const { return std::floor(Now()); }

double SystemClock::Now() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    using namespace std::chrono;
    year_month_day ymd{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                       day{static_cast<unsigned>(local.tm_mday)}};
    // Whole days between the local date and 1899-12-30, plus the time of day as a fraction, so
    // 1899-12-31 at noon gives 1.5.
    double days = static_cast<double>((sys_days{ymd} - sys_days{year{1899} / December / 30}).count());
    return days + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

}  // namespace velmora
