// The chase exactly as the original design lays it out: a map from component
// text to a map from attribute name to symbol, every pair of rows for every
// dependency in every pass, and a copy and comparison of the whole tableau
// per pass. Only for measuring how far the class-based chase is ahead.
#pragma once

#include <string>
#include <vector>

#include "reading/input.h"

namespace morvelin::bench {

bool literal_chase(const std::vector<std::string>& components, const std::vector<fuggoseg>& deps);

}  // namespace morvelin::bench
