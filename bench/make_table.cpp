// Writes a synthetic CSV table with planted functional dependencies, for
// the benchmarks of the search for dependencies and of the checks:
//   morvelin_make_table ROWS COLUMNS SEED [NOISE_PER_MILLE [KIND]] > table.csv
// Column 0 numbers the rows. KIND dense (the default): the first third of
// the columns are drawn independently, with from 2 to 5,000 values, and
// every further column is a function of one or two earlier ones, which
// makes thousands of minimal dependencies. KIND planted: two thirds are
// drawn independently, with from 50 to 100,000 values, and each further
// column is a function of one of them, as a zip code gives a city. With
// noise a few rows get a value of their own in a third of the functions,
// so that those dependencies no longer hold.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: morvelin_make_table ROWS COLUMNS SEED [NOISE_PER_MILLE]\n");
    return 2;
  }
  const std::size_t rows = std::strtoull(argv[1], nullptr, 10);
  const std::size_t columns = std::strtoull(argv[2], nullptr, 10);
  std::mt19937_64 random(std::strtoull(argv[3], nullptr, 10));
  const unsigned noise = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 0;
  const bool planted = argc > 5 && std::string(argv[5]) == "planted";
  const std::size_t free_columns = std::max<std::size_t>(2, planted ? columns * 2 / 3 : columns / 3);
  struct Plan {
    std::size_t values = 0;        // a free column's
    std::size_t from[2] = {0, 0};  // a planted one's
    std::uint64_t salt = 0;
    bool noisy = false;
  };
  std::vector<Plan> plan(columns);
  const std::size_t dense[] = {2, 3, 7, 12, 50, 100, 400, 1000, 5000};
  const std::size_t wide[] = {50, 300, 1000, 5000, 20000, 100000};
  for (std::size_t c = 1; c < columns; ++c) {
    if (c <= free_columns) {
      plan[c].values = planted ? wide[random() % (sizeof wide / sizeof wide[0])]
                               : dense[random() % (sizeof dense / sizeof dense[0])];
    } else {
      plan[c].from[0] = 1 + random() % (planted ? free_columns : c - 1);
      plan[c].from[1] = planted ? plan[c].from[0] : 1 + random() % (c - 1);
      plan[c].salt = random();
      plan[c].noisy = noise > 0 && random() % 3 == 0;
    }
  }
  std::string line;
  for (std::size_t c = 0; c < columns; ++c) line += (c ? "," : "") + std::string("c") + std::to_string(c);
  std::puts(line.c_str());
  std::vector<std::uint64_t> row(columns);
  for (std::size_t r = 0; r < rows; ++r) {
    line.clear();
    for (std::size_t c = 0; c < columns; ++c) {
      if (c == 0) {
        row[c] = r;
      } else if (c <= free_columns) {
        row[c] = random() % plan[c].values;
      } else {
        // A function of the two columns, with a range of its own.
        std::uint64_t h = (row[plan[c].from[0]] * 0x9E3779B97F4A7C15ull) ^ (row[plan[c].from[1]] + plan[c].salt);
        h ^= h >> 29;
        row[c] = h % (10 + plan[c].salt % 20000);
        if (plan[c].noisy && random() % 1000 < noise) row[c] = 1000 + random() % 1000;
      }
      line += (c ? "," : "") + std::to_string(row[c]);
    }
    std::puts(line.c_str());
  }
  return 0;
}
