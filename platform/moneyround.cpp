#include "platform/moneyround.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zpv {

double roundMoney(double value, int decimals)
{
    if (!std::isfinite(value))
        return 0.0;
    // Round the decimal text that represents the double (15 significant digits), not its
    // binary expansion: 1.005 is meant as 1.005 and rounds to 1.01.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    const double clean = std::strtod(buf, nullptr);
    const double scale = std::pow(10.0, decimals);
    double scaled = clean * scale;
    std::snprintf(buf, sizeof buf, "%.15g", scaled);
    scaled = std::strtod(buf, nullptr);
    const double rounded = std::round(scaled) / scale;
    return rounded == 0.0 ? 0.0 : rounded;
}

long long toMinorUnits(double value, int decimals)
{
    return std::llround(roundMoney(value, decimals) * std::pow(10.0, decimals));
}

std::vector<double> splitMoney(double amount, const std::vector<double> &weights, int decimals)
{
    std::vector<double> shares(weights.size(), 0.0);
    double total = 0;
    size_t largest = weights.size();
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0)
            continue;
        total += weights[i];
        if (largest == weights.size() || weights[i] > weights[largest])
            largest = i;
    }
    if (largest == weights.size())
        return shares;
    const double scale = std::pow(10.0, decimals);
    long long rest = toMinorUnits(amount, decimals);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0 || i == largest)
            continue;
        shares[i] = roundMoney(amount * weights[i] / total, decimals);
        rest -= toMinorUnits(shares[i], decimals);
    }
    shares[largest] = double(rest) / scale;
    return shares;
}

} // namespace zpv
