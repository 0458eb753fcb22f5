/*
 * Takes the place of the C allocation functions for the whole process: each one forwards to
 * glibc's __libc_ entry and, while counting is on, adds or subtracts the block's usable size in
 * atomic totals. The heap functions switch the counting and read those totals.
 */
#include "heap_counter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t);
void __libc_free(void*);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace {
std::atomic<long long> g_current{0};
std::atomic<long long> g_peak{0};
std::atomic<bool> g_on{false};

void added(void* p) {
  if (!p || !g_on.load(std::memory_order_relaxed)) return;
  const long long size = (long long)malloc_usable_size(p);
  const long long now = g_current.fetch_add(size) + size;
  // A failed exchange reloads seen, so the loop ends when this mark is stored or another thread
  // has stored one at least as high.
  long long seen = g_peak.load();
  while (now > seen && !g_peak.compare_exchange_weak(seen, now)) {
  }
}
void removed(void* p) {
  if (p && g_on.load(std::memory_order_relaxed)) g_current.fetch_sub((long long)malloc_usable_size(p));
}
}  // namespace

extern "C" {
void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  added(p);
  return p;
}
void free(void* p) {
  // The size must be read before the block is released.
  removed(p);
  __libc_free(p);
}
void* calloc(size_t n, size_t s) {
  void* p = __libc_calloc(n, s);
  added(p);
  return p;
}
void* realloc(void* old, size_t n) {
  // Subtracted first because the old block may be gone after the call; a failed growth adds it
  // back.
  removed(old);
  void* p = __libc_realloc(old, n);
  if (p)
    added(p);
  else if (old && n)
    added(old);  // the old block stays when growing fails
  return p;
}
void* memalign(size_t a, size_t n) {
  void* p = __libc_memalign(a, n);
  added(p);
  return p;
}
void* aligned_alloc(size_t a, size_t n) { return memalign(a, n); }
int posix_memalign(void** out, size_t a, size_t n) {
  void* p = memalign(a, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}

namespace heap {
void setEnabled(bool on) { g_on.store(on); }
long long current() { return g_current.load(); }
long long peak() { return g_peak.load(); }
void resetPeak() { g_peak.store(g_current.load()); }
}  // namespace heap
