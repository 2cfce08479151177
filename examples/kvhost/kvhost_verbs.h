#pragma once
// The verbs of kvhost: one source file per verb, each adding its own row to
// the table with KVHOST_VERB, so a new verb is a new file and nothing else.
#include <vector>

namespace kvhost {

constexpr const char* kVersion = "0.1.0";

// What a verb returns when its arguments do not fit; main prints the usage.
constexpr int kBadUsage = -1;

struct Verb {
  const char* name;   // the first argument, e.g. "info"
  const char* usage;  // the usage line after "kvhost ", e.g. "info FILE"
  int minArgs;        // arguments after the verb
  int maxArgs;
  int (*run)(int argc, char** argv);  // argv: the arguments after the verb
};

// The rows, in the order the verb files registered them.
const std::vector<Verb>& Verbs();

struct VerbRow {
  explicit VerbRow(const Verb& verb);
};

}  // namespace kvhost

#define KVHOST_VERB(name, usage, minArgs, maxArgs, run) \
  static const ::kvhost::VerbRow kVerbRow{::kvhost::Verb{name, usage, minArgs, maxArgs, run}}
