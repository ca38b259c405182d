// Generators of benchmark problems, written in the input format.
#pragma once

#include <iosfwd>
#include <string>

namespace morvelin::bench {

// `components` components of 2 to 6 distinct attributes each, over
// `attributes` names of one width; dependencies with 1 or 2 names a side.
void write_random(std::ostream& out, int components, int attributes, int deps, unsigned seed);

// a0,a1  a1,a2 ... a(n-1),a(n) with a(i)->a(i+1) from the last to the first:
// lossless, and the chase must pass every symbol down the whole chain. With
// `broken` the middle dependency is left out, which makes it lossy.
void write_reversed_chain(std::ostream& out, int length, bool broken);
// The same chain with its dependencies in order, A0->A1 first: the chase
// that counts cell changes moves nearly every cell many times.
void write_forward_chain(std::ostream& out, int length);

// K,A0  K,A1 ... with K->A0, K->A1, ...: every row agrees with every other.
void write_shared_key(std::ostream& out, int components);

// K,A0  K,A1 ... with K->Z0, K->Z1, ...: names no component holds, so every
// cell of them is a symbol shared by all rows, none of them 0. Lossy.
void write_outside_key(std::ostream& out, int components);

// The name of attribute i, all of one width for a given count.
std::string attribute_name(int i, int count);

}  // namespace morvelin::bench
