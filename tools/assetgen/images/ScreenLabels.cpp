#include "tools/assetgen/images/ScreenLabels.h"

namespace hexalume::assets {

namespace {

// The generator draws on one thread.
std::set<std::string>& Labels() {
    static std::set<std::string> labels;
    return labels;
}

}  // namespace

void RecordScreenLabel(std::string_view label) {
    Labels().emplace(label);
}

const std::set<std::string>& ScreenLabels() {
    return Labels();
}

}  // namespace hexalume::assets
