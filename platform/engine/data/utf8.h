#pragma once
// UTF-8 encoding and decoding.
//
// Decoding never fails: each ill-formed part of the input (a stray continuation byte, an
// overlong form, an encoded surrogate, a value above U+10FFFF, a sequence cut short) becomes
// one U+FFFD, following the "maximal subpart" practice of the Unicode standard, and decoding
// resumes at the next byte that could start a character. Encoding turns code points that are
// not Unicode scalar values (surrogates, values above U+10FFFF) into U+FFFD.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  static std::string Encode(std::u32string_view codePoints);
  static std::u32string Decode(std::string_view bytes);
  // Well-formed UTF-8 with every ill-formed part replaced: Encode(Decode(bytes)).
  static std::string Sanitize(std::string_view bytes);
};

}  // namespace engine
