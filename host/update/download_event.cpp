/*
 * Turns download events into JSON by visiting the variant with one overload per alternative.
 */
#include "update/download_event.hpp"

namespace zentrel::update {
namespace {

struct ToMessage {
  nlohmann::json operator()(const DownloadStarted& started) const {
    // An unknown length is sent as null, so the key is present either way.
    nlohmann::json length = nullptr;
    if (started.content_length) length = *started.content_length;
    return {{"event", "Started"}, {"data", {{"contentLength", length}}}};
  }
  nlohmann::json operator()(const DownloadProgress& progress) const {
    return {{"event", "Progress"}, {"data", {{"chunkLength", progress.chunk_length}}}};
  }
  // Double braces make an object; single ones would give the array ["event","Finished"].
  nlohmann::json operator()(const DownloadFinished&) const { return {{"event", "Finished"}}; }
};

}  // namespace

nlohmann::json to_channel_message(const DownloadEvent& event) {
  return std::visit(ToMessage{}, event);
}

}  // namespace zentrel::update
