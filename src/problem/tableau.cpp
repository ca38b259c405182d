/*
 * Turns component texts and named dependencies into a numbered schema. The distinct component
 * names are collected and sorted first, which fixes the universe's column numbers; rows are then
 * made from the component texts, and the dependencies are translated last, adding columns for
 * names not met before. Every way of building a schema ends in the same template, and combining
 * schemas goes back through names because each schema has its own numbering.
 */
#include "problem/tableau.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "problem/names.h"

namespace morvelin {

void racionalizal(std::vector<std::string>& names) {
  // std::string compares through char_traits<char>, which orders bytes as
  // unsigned values.
  std::sort(names.begin(), names.end());
  // std::unique drops only adjacent repeats, so the sort has to come first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
}

void attributal(std::vector<std::string>& universe, const std::vector<std::string>& components) {
  universe.clear();
  // Repeats are dropped on the way in, so that only the distinct names are
  // sorted: a large problem names each attribute many times.
  std::unordered_set<std::string_view> seen;
  for (const std::string& component : components)
    for_each_name(component, [&](std::string_view name) {
      // The views in `seen` point into `components`, which stays unchanged throughout; only a
      // name's first sighting is copied.
      if (seen.insert(name).second) universe.emplace_back(name);
    });
  racionalizal(universe);
}

namespace {

template <typename Deps>  // const, or to be used up
Schema build(std::vector<std::string> components, Deps& deps, const std::vector<MultivaluedDependency>& mvds,
             const std::vector<JoinDependency>& jds) {
  Schema s;
  attributal(s.columns, components);
  s.universe_size = s.columns.size();
  // Keys view the column names; names only a dependency uses wait in
  // `extra`, whose elements never move, until the map is no longer needed.
  std::unordered_map<std::string_view, int> column_of;
  column_of.reserve(s.columns.size() * 2);
  // The keys point into s.columns, so that vector must not grow or move its strings while the map
  // is in use.
  for (std::size_t c = 0; c < s.columns.size(); ++c) column_of.emplace(s.columns[c], static_cast<int>(c));
  std::deque<std::string> extra;

  // These keys view the texts in `components`, whose buffer moves into the
  // schema unchanged.
  std::unordered_map<std::string_view, int> row_of_text;
  row_of_text.reserve(components.size() * 2);
  s.row_of.reserve(components.size());
  for (std::size_t i = 0; i < components.size(); ++i) {
    // The new row's number is taken before row_symbol grows. The texts "A,B", "B,C", "A,B" give
    // row_of 0, 1, 0 and row_symbol 3, 2. Texts are compared whole, so "B,A" would get a row of
    // its own.
    const auto [it, added] = row_of_text.emplace(components[i], static_cast<int>(s.row_symbol.size()));
    const int row = it->second;
    if (added) {
      s.row_symbol.push_back(0);
      std::vector<int> held;
      // at() finds every name, since attributal split these same components with the same
      // function.
      for_each_name(components[i], [&](std::string_view name) { held.push_back(column_of.at(name)); });
      s.row_columns.push_back(sorted_unique(std::move(held)));
    }
    // A repeated text shares the row; the later component writes last.
    s.row_symbol[row] = static_cast<int>(i) + 1;
    s.row_of.push_back(row);
  }
  s.components = std::move(components);

  auto column = [&](const std::string& name) {
    const auto found = column_of.find(name);
    if (found != column_of.end()) return found->second;
    // Computed before `extra` grows: with a universe of 3 columns, the first new name gets 3 and
    // the next 4.
    const int c = static_cast<int>(s.universe_size + extra.size());
    column_of.emplace(extra.emplace_back(name), c);
    return c;
  };
  s.deps.reserve(deps.size());
  for (auto& f : deps) {
    Schema::Dependency& d = s.deps.emplace_back();
    d.lhs.reserve(f.X.size());
    d.rhs.reserve(f.Y.size());
    for (const std::string& name : f.X) d.lhs.push_back(column(name));
    for (const std::string& name : f.Y) d.rhs.push_back(column(name));
    // Frees this dependency's strings once they are translated. No key refers to them, because
    // column() copies a new name into `extra` first.
    if constexpr (!std::is_const_v<Deps>) f = fuggoseg{};
  }
  for (const MultivaluedDependency& m : mvds) {
    Schema::Dependency& d = s.mvds.emplace_back();
    for (const std::string& name : m.X) d.lhs.push_back(column(name));
    for (const std::string& name : m.Y) d.rhs.push_back(column(name));
  }
  for (const JoinDependency& j : jds) {
    auto& parts = s.jds.emplace_back();
    for (const std::vector<std::string>& names : j.parts) {
      std::vector<int> part;
      for (const std::string& name : names) part.push_back(column(name));
      parts.push_back(sorted_unique(std::move(part)));
    }
  }
  // Appending in order puts each extra name at the number it was given. This must come after the
  // last lookup, since it can move the strings that column_of's keys view.
  s.columns.insert(s.columns.end(), std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
  return s;
}

}  // namespace

Schema build_schema(std::vector<std::string> components, const std::vector<fuggoseg>& deps,
                    const std::vector<MultivaluedDependency>& mvds, const std::vector<JoinDependency>& jds) {
  return build(std::move(components), deps, mvds, jds);
}

Schema build_schema(std::vector<std::string> components, std::vector<fuggoseg>&& deps,
                    const std::vector<MultivaluedDependency>& mvds, const std::vector<JoinDependency>& jds) {
  // A named, non-const local makes `build` deduce a non-const Deps, which turns on the freeing of
  // each entry as it is read.
  std::vector<fuggoseg> used_up = std::move(deps);
  return build(std::move(components), used_up, mvds, jds);
}

Schema build_schema(Problem&& problem) {
  return build_schema(std::move(problem.components), std::move(problem.deps), problem.mvds, problem.jds);
}

Schema combine_schemas(std::vector<std::string> components, const std::vector<const Schema*>& from) {
  std::vector<fuggoseg> deps;
  std::vector<MultivaluedDependency> mvds;
  std::vector<JoinDependency> jds;
  for (const Schema* s : from) {
    auto names = [&](const std::vector<int>& columns) {
      std::vector<std::string> out;
      // Numbers mean something only within their own schema, so they become names here;
      // build_schema then gives equal names from different schemas one column.
      for (const int c : columns) out.push_back(s->columns[c]);
      return out;
    };
    for (const Schema::Dependency& d : s->deps) deps.push_back({names(d.lhs), names(d.rhs)});
    for (const Schema::Dependency& d : s->mvds) mvds.push_back({names(d.lhs), names(d.rhs)});
    for (const auto& parts : s->jds) {
      JoinDependency& j = jds.emplace_back();
      for (const std::vector<int>& part : parts) j.parts.push_back(names(part));
    }
  }
  return build_schema(std::move(components), std::move(deps), mvds, jds);
}

}  // namespace morvelin
