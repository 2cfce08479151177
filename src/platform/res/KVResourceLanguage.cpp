/*
 * Holds the process-wide resource language in an atomic, so threads can read and set it without a
 * lock.
 */
#include "platform/res/KVResourceLanguage.h"

#include <atomic>

#include "platform/res/KVResName.h"

namespace kvp {
namespace {
std::atomic<uint16_t> language{res::kLangEnglishUS};
}  // namespace

uint16_t GetResourceLanguage() { return language.load(); }
void SetResourceLanguage(uint16_t value) { language.store(value); }

}  // namespace kvp
