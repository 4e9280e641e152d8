/*
 * Checks the values of the built application context, the thread that builds it, and the identity
 * derived from where the executable lies on disk. The thread tests pass their own builder to
 * `build_context_on_thread`, which returns either the context or a `StartupFailure`. The identity
 * test works in a temporary tree that it creates and removes itself.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/application_context.hpp"
#include "app/bundle_identity.hpp"
#include "app/context_thread.hpp"

namespace zentrel::app {
namespace {

TEST(ApplicationContext, HoldsTheIdentityAndMainWindow) {
  const ApplicationContext context = build_application_context();
  EXPECT_EQ(context.identity.product_name, "Zentrel");
  EXPECT_EQ(context.identity.version, "0.1.4");
  EXPECT_EQ(context.identity.bundle_identifier, "com.zentrel.app");
  const WindowSettings& window = context.main_window;
  EXPECT_EQ(window.label, "main");
  EXPECT_EQ(window.title, "Zentrel");
  EXPECT_EQ(window.entry_document, "index.html");
  EXPECT_EQ(std::pair(window.width, window.height), std::pair(1200, 800));
  EXPECT_EQ(std::pair(window.min_width, window.min_height), std::pair(420, 560));
  EXPECT_FALSE(window.centered);
  ASSERT_EQ(context.update.endpoints.size(), 1u);
  EXPECT_EQ(context.update.public_key.size(), 152u);
}

TEST(ContextThread, BuildsOnANamedThreadWithAnEightMebibyteStack) {
  std::size_t stack = 0;
  // Linux limits a thread name to 16 bytes with its terminator; "context-create" takes 15.
  char name[16] = {};
  auto result = build_context_on_thread([&] {
    pthread_attr_t attr;
    // Reads the attributes of the running thread, so the size checked below is the one it really
    // got.
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
    pthread_getname_np(pthread_self(), name, sizeof name);
    return build_application_context();
  });
  ASSERT_TRUE(std::holds_alternative<ApplicationContext>(result));
  EXPECT_EQ(stack, 8u * 1024 * 1024);
  EXPECT_STREQ(name, "context-create");
}

TEST(ContextThread, APanicWhileBuildingEndsWithStatus101) {
  // An exception leaving a thread's function would end the process, so it has to come back as a
  // value. The message is a fixed one and leaves out "boom".
  auto result =
      build_context_on_thread([]() -> ApplicationContext { throw std::runtime_error("boom"); });
  const auto* failure = std::get_if<StartupFailure>(&result);
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->exit_status, 101);
  EXPECT_EQ(failure->message, "the generated application context panicked during creation");
}

TEST(InstalledIdentity, OnlyTheInstalledTreeHasOne) {
  const auto root = std::filesystem::temp_directory_path() / "zentrel-identity-test";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "bin");
  std::filesystem::create_directories(root / "share/applications");
  // The executable itself is not created, so the answer rests on its path and the desktop entry.
  const auto exe = root / "bin/zentrel";

  EXPECT_EQ(installed_identity(exe, "com.zentrel.app"), std::nullopt);
  std::ofstream(root / "share/applications/com.zentrel.app.desktop") << "[Desktop Entry]\n";
  EXPECT_EQ(installed_identity(exe, "com.zentrel.app"), "com.zentrel.app");
  // A build tree has no bin/ folder beside share/.
  EXPECT_EQ(installed_identity(root / "build/zentrel", "com.zentrel.app"), std::nullopt);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace zentrel::app
