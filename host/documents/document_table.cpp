/*
 * Maps a request path to a stored compressed document and unpacks it on each request.
 */
#include "documents/document_table.hpp"

#include <algorithm>

#include "documents/brotli_decode.hpp"
#include "documents/request_path.hpp"

namespace zentrel::documents {

// A linear search where the first match wins; the pointer refers into `entries_`.
const Document* DocumentTable::find(std::string_view key) const {
  const auto it = std::ranges::find(entries_, key, &Document::key);
  return it == entries_.end() ? nullptr : &*it;
}

const Document* DocumentTable::resolve(std::string_view request_path) const {
  std::string path = percent_decode(request_path);
  if (path.starts_with('/')) path.erase(0, 1);
  if (path.empty()) path = "index.html";

  const std::string key = "/" + path;
  // Keys start with a slash. "/about" tries "/about", "/about.html" and "/about/index.html", then
  // falls back to "/index.html", so null means that page is missing as well.
  for (const std::string& candidate : {key, key + ".html", key + "/index.html"}) {
    if (const Document* doc = find(candidate)) return doc;
  }
  return find("/index.html");
}

std::optional<ServedDocument> DocumentTable::serve(std::string_view request_path) const {
  const Document* doc = resolve(request_path);
  if (doc == nullptr) return std::nullopt;
  auto body = brotli_decode(doc->compressed);
  if (!body) return std::nullopt;
  // The type comes from the matched key, so "/about" served from "/about.html" is typed by the
  // latter.
  return ServedDocument{std::string(doc->key), std::move(*body),
                        std::string(content_type_for(doc->key))};
}

}  // namespace zentrel::documents
