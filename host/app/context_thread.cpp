/*
 * Builds the application context on a thread of its own and turns a failed thread start or a
 * thrown exception into a StartupFailure.
 */
#include "app/context_thread.hpp"

#include <pthread.h>

#include <cstring>
#include <optional>

namespace zentrel::app {
namespace {

// pthread names are limited to 15 characters.
constexpr const char* kThreadName = "context-create";

// Lives on the waiting caller's stack, which is sound only because the thread is joined before
// that function returns.
struct Job {
  const std::function<ApplicationContext()>* build;
  std::optional<ApplicationContext> context;
};

void* run_job(void* arg) {
  auto* job = static_cast<Job*>(arg);
  pthread_setname_np(pthread_self(), kThreadName);
  // An exception leaving a thread's start function would end the whole process.
  try {
    job->context = (*job->build)();
  } catch (...) {
    // Reported by the waiting thread; nothing escapes this one.
  }
  return nullptr;
}

}  // namespace

ContextResult build_context_on_thread(const std::function<ApplicationContext()>& build) {
  Job job{&build, std::nullopt};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kContextThreadStack);
  pthread_t thread;
  const int rc = pthread_create(&thread, &attr, &run_job, &job);
  pthread_attr_destroy(&attr);
  // pthread_create() returns its error number and does not set errno.
  if (rc != 0) {
    return StartupFailure{std::string("unable to create thread with 8MiB stack: ") +
                          std::strerror(rc)};
  }
  pthread_join(thread, nullptr);
  // Still empty after the join only if `build` threw.
  if (!job.context) {
    return StartupFailure{"the generated application context panicked during creation"};
  }
  return std::move(*job.context);
}

}  // namespace zentrel::app
