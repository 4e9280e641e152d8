#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace zentrel::bridge {

/// Objects the interface holds by a numeric id (`rid`) between calls, such as a found update.
class ResourceTable {
 public:
  using Rid = std::uint32_t;

  Rid add(std::shared_ptr<void> resource) {
    const std::lock_guard lock(mutex_);
    const Rid rid = next_++;
    resources_.emplace(rid, std::move(resource));
    return rid;
  }

  template <typename T>
  std::shared_ptr<T> get(Rid rid) const {
    const std::lock_guard lock(mutex_);
    const auto it = resources_.find(rid);
    return it == resources_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }

  /// False when no resource has this id (closing twice is harmless).
  bool close(Rid rid) {
    const std::lock_guard lock(mutex_);
    return resources_.erase(rid) > 0;
  }

 private:
  mutable std::mutex mutex_;
  std::map<Rid, std::shared_ptr<void>> resources_;
  Rid next_ = 1;
};

/// Whether a JSON value can be a resource id (JSON text gives unsigned numbers, code signed ones).
template <typename JsonValue>
bool is_resource_id(const JsonValue& value) {
  return value.is_number_integer() && value.template get<std::int64_t>() >= 0 &&
         value.template get<std::uint64_t>() <= UINT32_MAX;
}

}  // namespace zentrel::bridge
