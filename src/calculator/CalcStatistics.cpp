// Single-variable statistics over the data list the Data key fills.

#include <cmath>
#include <string>

#include "calculator/CalcEngine.h"
#include "core/shared/NumberText.h"

namespace orv {

void CalcEngine::AddDataItem() {
    if (!TakeShownNumber()) return;
    v_.StatData.push_back(v_.X);
    v_.StatDataEmptied = false;
    EndEntry();
}

namespace {

// The sum of squared deviations from the mean, by two passes with the mean corrected by the first
// pass's residue: equal values give exactly 0 (0.1, 0.1, 0.1), and large values with small spread
// keep their digits (100000000.1, 100000000.2, 100000000.3), where S2 - S1²/n loses them all.
double SquaredDeviations(const std::vector<double>& data, double n) {
    double mean = ArrayAggregate(data, "+") / n;
    double residue = 0.0;
    for (double x : data) residue += x - mean;
    mean += residue / n;
    double sum = 0.0;
    for (double x : data) sum += (x - mean) * (x - mean);
    return sum < 0.0 ? 0.0 : sum;
}

}  // namespace

void CalcEngine::StatisticsFunction(std::string_view keyword) {
    // The value replaces whatever entry runs; a fraction being typed is abandoned, not evaluated.
    EndEveryEntry();
    v_.ExponentDigits.clear();
    if (v_.StatData.empty()) {
        v_.Token = "Error";
        v_.ErrorMessage = std::string(kEmptyData);
        return;
    }
    const double n = static_cast<double>(v_.StatData.size());
    const double s1 = ArrayAggregate(v_.StatData, "+");
    std::vector<double> squares = v_.StatData;
    ArraySelfOperate(squares, "*");
    const double s2 = ArrayAggregate(squares, "+");
    double value = 0.0;
    if (keyword == "dtn") {
        value = n;
    } else if (keyword == "dts") {
        value = s1;
    } else if (keyword == "sqr1") {
        value = s1 * s1;
    } else if (keyword == "sqr2") {
        value = s2;
    } else if (keyword == "ave") {
        value = s1 / n;
    } else if (keyword == "strd0") {
        value = std::sqrt(SquaredDeviations(v_.StatData, n) / n);
    } else if (keyword == "strd1") {
        if (v_.StatData.size() == 1) {
            // The sample deviation of one value is refused with the plain error.
            v_.Token = "Error";
            v_.ErrorMessage.clear();
            return;
        }
        value = std::sqrt(SquaredDeviations(v_.StatData, n) / (n - 1.0));
    } else {
        return;
    }
    if (!std::isfinite(value)) {
        v_.Token = "Error";
        v_.ErrorMessage = std::string(kEmptyData);
        return;
    }
    ShowNumber(value);
    v_.Entry.clear();
}

}  // namespace orv
