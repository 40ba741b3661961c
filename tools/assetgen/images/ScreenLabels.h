#pragma once

#include <set>
#include <string>
#include <string_view>

namespace hexalume::assets {

// The names the generated screens show: button labels, the captions beside controls and
// dialog titles, each as it is drawn. The drawing functions record every one they draw,
// so that a text quoting such a name (the tutorial's pages) can be held against the
// screens as they are.
void RecordScreenLabel(std::string_view label);
const std::set<std::string>& ScreenLabels();

}  // namespace hexalume::assets
