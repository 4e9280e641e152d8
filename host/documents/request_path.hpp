#pragma once

#include <string>
#include <string_view>

namespace zentrel::documents {

/// Percent-decodes a URL path. A malformed escape stays as typed; byte sequences that are not
/// valid UTF-8 become U+FFFD, so a key can never be matched by a broken encoding.
std::string percent_decode(std::string_view path);

/// The content type served for a document, told by its extension.
std::string_view content_type_for(std::string_view key);

}  // namespace zentrel::documents
