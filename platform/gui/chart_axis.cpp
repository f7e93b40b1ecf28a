/*
 * Computes chart axes. RoundTickStep picks a step, and CountAxis and SpanAxis build an AxisScale
 * around it. AxisTicks lists the step's multiples inside the range, and AxisLabel formats each
 * tick as a whole number.
 */
#include "platform/gui/chart_axis.h"

#include <algorithm>
#include <cmath>
#include <string>

double RoundTickStep(double span) {
    const double rough = span / 5;
    // Spans up to 5, and NaN, get step 1, so ticks stay whole numbers.
    if (!(rough > 1)) return 1;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    // log10 may land a hair below a power of ten.
    if (power * 10 <= rough) power *= 10;
    const double ratio = rough / power; // 1 up to 10
    // The nearest of 1, 2, 5 and 10 on a logarithmic scale.
    const double factor = ratio < std::sqrt(2.0)    ? 1
                          : ratio < std::sqrt(10.0) ? 2
                          : ratio < std::sqrt(50.0) ? 5
                                                    : 10;
    // Example: span 1234 gives rough 246.8, power 100 and ratio 2.468. That is below sqrt(10),
    // about 3.16, so the step is 200.
    return std::max(1.0, factor * power);
}

AxisScale CountAxis(double low, double high) {
    const double from = std::min(0.0, low);
    const double to = std::max(high, from + 1);
    const double step = RoundTickStep(to - from);
    // Example: low 3 and high 47 give from 0 and to 47. Rough 9.4 rounds to step 10, so the axis
    // runs from 0 to 50.
    return {std::floor(from / step) * step, std::ceil(to / step) * step, step};
}

AxisScale SpanAxis(double low, double high) {
    const double to = std::max(high, low + 1);
    return {low, to, RoundTickStep(to - low)};
}

std::vector<double> AxisTicks(const AxisScale& scale) {
    std::vector<double> ticks;
    const double first = std::ceil(scale.min / scale.step);
    const double last = std::floor(scale.max / scale.step);
    for (double k = first; k <= last; ++k)
        ticks.push_back(k * scale.step);
    return ticks;
}

UnicodeString AxisLabel(double value) {
    const long long whole = std::llround(value);
    const unsigned long long magnitude =
        whole < 0 ? 0ULL - static_cast<unsigned long long>(whole) : static_cast<unsigned long long>(whole);
    const std::string digits = std::to_string(magnitude);
    std::u16string text = whole < 0 ? u"-" : u"";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t left = digits.size() - i;
        // Only numbers of five or more digits are grouped: 12345 shows as "12 345", while 1234
        // stays as written.
        if (digits.size() > 4 && i > 0 && left % 3 == 0) text += u'\u00A0';
        text += static_cast<char16_t>(digits[i]);
    }
    return UnicodeString(text);
}
