/*
 * Computes SHA-256 digests as hex text through OpenSSL's EVP interface, feeding either one block
 * of memory or a file read in 64 KiB pieces into a context that lives for one digest.
 */
#include "platform/net/Sha256.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <vector>

namespace tw::Sha256 {
namespace {

struct Hasher {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
  Hasher() { EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr); }
  void Add(const void* data, size_t size) { EVP_DigestUpdate(ctx.get(), data, size); }
  // Finalises the context, so a Hasher gives one digest and takes no more data afterwards.
  std::string Hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx.get(), digest, &length);
    static const char* kDigits = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
      // High nibble first: byte 0x3f gives 3, then f.
      out += kDigits[digest[i] >> 4];
      out += kDigits[digest[i] & 15];
    }
    return out;
  }
};

}  // namespace

std::string OfBytes(std::string_view bytes) {
  Hasher h;
  h.Add(bytes.data(), bytes.size());
  return h.Hex();
}

std::optional<std::string> OfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Hasher h;
  std::vector<char> buf(1 << 16);
  // A short last read sets failbit but still delivers bytes, which gcount catches; an empty file
  // ends the loop at once.
  while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0)
    h.Add(buf.data(), static_cast<size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return h.Hex();
}

}  // namespace tw::Sha256
