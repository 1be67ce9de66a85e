#include "host/record_source.h"

#include <cctype>
#include <filesystem>

#include "base/error.h"
#include "base/system.h"
#include "host/sources/snapshot_source.h"
#include "host/sources/sql_source.h"

namespace infofiscal {

namespace {

// One "key=value" of a connection string (libpq's, or SOCI's for Firebird): blanks between
// pairs, a value quoted with ' (backslash escapes) or ", or bare up to the next blank.
struct Pair {
  std::string key;
  std::size_t value_begin = 0, value_end = 0;  // the value as written, quotes included
};

std::vector<Pair> pairs_of(std::string_view text) {
  std::vector<Pair> pairs;
  const auto blank = [&](std::size_t i) {
    return i < text.size() && std::isspace(static_cast<unsigned char>(text[i]));
  };
  std::size_t i = 0;
  while (i < text.size()) {
    while (blank(i)) ++i;
    Pair pair;
    while (i < text.size() && text[i] != '=' && !blank(i))
      pair.key += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
    while (blank(i)) ++i;
    if (i >= text.size() || text[i] != '=') continue;  // no value: the next word is another key
    ++i;
    while (blank(i)) ++i;
    pair.value_begin = i;
    if (i < text.size() && (text[i] == '\'' || text[i] == '"')) {
      const char quote = text[i++];
      while (i < text.size() && text[i] != quote) i += text[i] == '\\' ? 2 : 1;
      i = std::min(i + 1, text.size());
    } else {
      while (i < text.size() && !blank(i)) ++i;
    }
    pair.value_end = i;
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

std::string unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
    return std::string(value.substr(1, value.size() - 2));
  return std::string(value);
}

// Replaces [begin, end) of `text` with "***" when it is not empty.
void hide(std::string& text, std::size_t begin, std::size_t end) {
  if (end > begin) text.replace(begin, end - begin, "***");
}

// "scheme://user:password@host/...?password=...&...": the password of the user part and of the
// query.
std::string uri_without_password(std::string uri) {
  const std::size_t authority = uri.find("://") + 3;
  const std::size_t authority_end = std::min(uri.find_first_of("/?#", authority), uri.size());
  const std::size_t at = uri.rfind('@', authority_end);
  if (at != std::string::npos && at >= authority) {
    const std::size_t colon = uri.find(':', authority);
    if (colon < at) hide(uri, colon + 1, at);
  }
  for (std::size_t p = uri.find('?'); p != std::string::npos; p = uri.find('&', p + 1)) {
    const std::size_t key = p + 1;
    if (uri.compare(key, 9, "password=") != 0) continue;
    hide(uri, key + 9, std::min(uri.find_first_of("&#", key), uri.size()));
  }
  return uri;
}

// The back end's name: the address up to its first colon.
std::string scheme_of(const std::string& address) {
  const auto colon = address.find(':');
  return colon == std::string::npos ? "" : address.substr(0, colon);
}

bool local_file(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path_of(path), ec);
}

}  // namespace

std::string missing_field_message(std::string_view field, std::string_view dataset) {
  return "Campo '" + std::string(field) + "' não encontrado em " + std::string(dataset);
}

bool reads_provider_catalog(const std::string& address) {
  const std::string scheme = scheme_of(address);
  return scheme == "sqlite" || scheme == "postgresql" || scheme == "firebird";
}

std::unique_ptr<RecordSource> open_record_source(const std::string& address, const SourceOptions& options) {
  const std::string scheme = scheme_of(address);
  if (scheme == "snapshot") return std::make_unique<SnapshotSource>(address.substr(scheme.size() + 1));
  if (reads_provider_catalog(address)) return open_sql_source(address, options);
  throw Error("Endereço de fonte de dados desconhecido: '" + shown_address(address) +
              "' (use sqlite:ARQUIVO, postgresql:CONEXAO, firebird:BANCO ou snapshot:ARQUIVO.json)");
}

std::vector<std::string> files_of_address(const std::string& address) {
  const auto colon = address.find(':');
  if (colon == std::string::npos) return {};
  const std::string scheme = address.substr(0, colon), rest = address.substr(colon + 1);
  if (scheme == "snapshot" || scheme == "sqlite") return {rest};
  if (scheme != "firebird") return {};
  // A database file of the embedded engine, or "host:path" on a server (no file here).
  std::string database = rest;
  if (rest.find('=') != std::string::npos) {
    database.clear();
    for (const Pair& p : pairs_of(rest))
      if (p.key == "service")
        database = unquoted(std::string_view(rest).substr(p.value_begin, p.value_end - p.value_begin));
  }
  if (local_file(database)) return {database};
  return {};
}

std::string shown_address(const std::string& address) {
  if (address.find("://") != std::string::npos) return uri_without_password(address);
  std::string shown = address;
  const auto pairs = pairs_of(address);
  // From the end, so that earlier positions stay valid.
  for (auto p = pairs.rbegin(); p != pairs.rend(); ++p)
    if (p->key.ends_with("password")) hide(shown, p->value_begin, p->value_end);
  return shown;
}

}  // namespace infofiscal
