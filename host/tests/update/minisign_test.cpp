/*
 * Checks that the updater accepts a minisign signature only when the key, the package and the
 * signed comment all fit together. A table of cases starts from a good signature made with a fresh
 * test key, spoils one part and names the error expected. with_line and line_of take the signature
 * file out of its base64 wrapping to read or replace single lines, and with_line wraps it again.
 * Further tests cover the public key text, verification straight from a file, and signatures made
 * by the minisign tool itself.
 */
#include "update/minisign.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>

#include "test_files.hpp"
#include "test_signing.hpp"
#include "update/update_error.hpp"

namespace zentrel::update {
namespace {

using testing::base64_decode;
using testing::base64_encode;
using testing::read_file;
using testing::SignatureKind;
using testing::TemporaryDirectory;
using testing::TestSigningKey;
using testing::write_file;

// 321 bytes: two script lines of 21 bytes together, then 300 times "x". The cases below flip bytes
// at fixed positions in it.
const std::string kPackage = "#!/bin/sh\necho 0.1.5\n" + std::string(300, 'x');

std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Replaces line `index` of the signature file inside a base64 signature text.
std::string with_line(const std::string& signature, std::size_t index, const std::string& line) {
  std::string file = base64_decode(signature);
  std::size_t start = 0;
  // Each round moves start just past the next newline, so index 0 is the first line. The index
  // must name a line that exists.
  for (std::size_t i = 0; i < index; ++i) start = file.find('\n', start) + 1;
  // Only the text up to the newline is replaced, so the number of lines stays the same.
  file.replace(start, file.find('\n', start) - start, line);
  return base64_encode(file);
}

std::string line_of(const std::string& signature, std::size_t index) {
  const std::string file = base64_decode(signature);
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) start = file.find('\n', start) + 1;
  return file.substr(start, file.find('\n', start) - start);
}

// Verifies as the updater does: the texts are read first, then the package is checked.
void verify_text(const TestSigningKey& key, const std::string& signature, const std::string& data) {
  verify(parse_public_key(key.public_key_setting()), parse_signature(signature), bytes_of(data));
}

// The signature is a function of the key because each case gets a new key at run time, after this
// table has been built.
struct SignatureCase {
  const char* name;
  std::function<std::string(const TestSigningKey& key)> signature;
  std::string package;
  const char* expected_error;  // nullptr: verifies
};

// GoogleTest finds this by its name and prints the case name in failure messages, in place of the
// raw bytes of the struct.
void PrintTo(const SignatureCase& c, std::ostream* out) { *out << c.name; }

class SignatureCheck : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(SignatureCheck, AcceptsOnlyWhatTheKeySigned) {
  const SignatureCase& c = GetParam();
  // A new key for every case, so no case can pass thanks to another one's signature.
  const TestSigningKey key;
  const std::string signature = c.signature(key);
  if (!c.expected_error) {
    EXPECT_NO_THROW(verify_text(key, signature, c.package));
    return;
  }
  try {
    verify_text(key, signature, c.package);
    // Reached only if verify_text returned normally. Any exception other than UpdateError is not
    // caught here and fails the test too.
    FAIL() << "the signature was accepted";
  } catch (const UpdateError& error) {
    // Comparing the message and not just the type shows that the intended check refused the input,
    // and not an earlier one.
    EXPECT_TRUE(std::string(error.what()).starts_with(c.expected_error)) << error.what();
  }
}

// Inverts the lowest bit of one byte, so "x" (0x78) becomes "y" (0x79) and the length is
// unchanged. The position must lie inside the text.
std::string flipped(std::string text, std::size_t at) {
  text[at] = static_cast<char>(text[at] ^ 0x01);
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Signatures, SignatureCheck,
    ::testing::Values(
        SignatureCase{"PrehashedIsValid", [](const auto& k) { return k.sign(kPackage); }, kPackage,
                      nullptr},
        SignatureCase{"LegacyIsValid",
                      [](const auto& k) { return k.sign(kPackage, SignatureKind::kLegacy); },
                      kPackage, nullptr},
        SignatureCase{"EmptyPackageSignedIsValid", [](const auto& k) { return k.sign(""); }, "",
                      nullptr},
        SignatureCase{"SignatureTextWithSurroundingNewlineIsValid",
                      [](const auto& k) { return k.sign(kPackage) + "\n"; }, kPackage, nullptr},
        SignatureCase{"PrehashedWithOneFlippedByteFails",
                      [](const auto& k) { return k.sign(kPackage); }, flipped(kPackage, 200),
                      "the update package does not match its signature"},
        SignatureCase{"LegacyWithOneFlippedByteFails",
                      [](const auto& k) { return k.sign(kPackage, SignatureKind::kLegacy); },
                      flipped(kPackage, 0), "the update package does not match its signature"},
        SignatureCase{"TruncatedPackageFails", [](const auto& k) { return k.sign(kPackage); },
                      kPackage.substr(0, kPackage.size() - 1),
                      "the update package does not match its signature"},
        SignatureCase{"AnotherKeysSignatureFails",
                      [](const auto&) { return TestSigningKey().sign(kPackage); }, kPackage,
                      "the update was signed with another key"},
        SignatureCase{"AnotherKeysSignatureUnderThisKeyIdFails",
                      [](const auto& k) {
                        // Someone else's key signs and names this key's id; Ed25519 refuses it.
                        const std::string own = base64_decode(line_of(k.sign(kPackage), 1));
                        const std::string forged = TestSigningKey().sign(kPackage);
                        std::string line = base64_decode(line_of(forged, 1));
                        // In the decoded line, bytes 0 and 1 name the algorithm and the next 8 are
                        // the key id. Copying the id gets the forgery past the key comparison, so
                        // the signature itself has to fail. The error expected is the one about
                        // the trusted comment, which means that check comes before the package is
                        // compared.
                        line.replace(2, 8, own.substr(2, 8));
                        return with_line(forged, 1, base64_encode(line));
                      },
                      kPackage, "the trusted comment of the update signature does not verify"},
        SignatureCase{"ForgedTrustedCommentFails",
                      [](const auto& k) {
                        return with_line(k.sign(kPackage), 2,
                                         "trusted comment: timestamp:1900000000\tfile:zentrel");
                      },
                      kPackage, "the trusted comment of the update signature does not verify"},
        SignatureCase{"AlgorithmSwitchedToLegacyFails",
                      [](const auto& k) {
                        std::string line = base64_decode(line_of(k.sign(kPackage), 1));
                        // The second letter selects the algorithm, and "d" stands for legacy. The
                        // trusted comment still verifies, as the expected error shows, but the
                        // signature was made over a hash of the package and does not fit the
                        // package itself.
                        line[1] = 'd';
                        return with_line(k.sign(kPackage), 1, base64_encode(line));
                      },
                      kPackage, "the update package does not match its signature"},
        SignatureCase{"UnknownAlgorithmFails",
                      [](const auto& k) {
                        std::string line = base64_decode(line_of(k.sign(kPackage), 1));
                        // Spoils the first letter, so the line names neither known algorithm. This
                        // must be refused before any signature is checked.
                        line[0] = 'R';
                        return with_line(k.sign(kPackage), 1, base64_encode(line));
                      },
                      kPackage, "the update signature uses an unsupported algorithm"},
        SignatureCase{"TruncatedBase64Fails",
                      [](const auto& k) {
                        const std::string text = k.sign(kPackage);
                        // Padded base64 has a length divisible by 4; cutting 3 characters leaves a
                        // remainder of 1, which no valid text has.
                        return text.substr(0, text.size() - 3);
                      },
                      kPackage, "the update signature is not valid base64"},
        SignatureCase{"Base64TruncatedAtAGroupBoundaryFails",
                      [](const auto& k) {
                        const std::string text = k.sign(kPackage);
                        // Half the text, rounded down to a multiple of 4: 404 characters give 404
                        // / 8 * 4 = 200. The base64 is still valid, so the refusal has to come
                        // from the missing lines.
                        return text.substr(0, text.size() / 8 * 4);
                      },
                      kPackage, "the update signature is not a minisign signature file"},
        SignatureCase{"BareSignatureLineFails",
                      [](const auto& k) { return base64_encode(line_of(k.sign(kPackage), 1)); },
                      kPackage, "the update signature is not a minisign signature file"},
        SignatureCase{
            "MissingTrustedCommentPrefixFails",
            [](const auto& k) { return with_line(k.sign(kPackage), 2, "timestamp:1700000000"); },
            kPackage, "the update signature is not a minisign signature file"},
        SignatureCase{"ShortGlobalSignatureFails",
                      [](const auto& k) {
                        // An Ed25519 signature has 64 bytes, so 63 are one too few although the
                        // line is valid base64.
                        return with_line(k.sign(kPackage), 3, base64_encode(std::string(63, 'a')));
                      },
                      kPackage, "the update signature is not a minisign signature file"},
        SignatureCase{"EmptyTextFails", [](const auto&) { return std::string(); }, kPackage,
                      "the update signature is not a minisign signature file"},
        SignatureCase{"TextThatIsNotBase64Fails",
                      [](const auto& k) { return base64_decode(k.sign(kPackage)); }, kPackage,
                      "the update signature is not valid base64"}),
    [](const ::testing::TestParamInfo<SignatureCase>& info) { return info.param.name; });

TEST(MinisignPublicKey, RefusesAnythingButAPublicKeyFile) {
  const TestSigningKey key;
  const std::string file = base64_decode(key.public_key_setting());
  // Takes the text between the first and the last newline, which is the key line, as the file is a
  // comment line and a key line, each ended by a newline.
  const std::string key_line =
      file.substr(file.find('\n') + 1, file.rfind('\n') - file.find('\n') - 1);
  // Each text breaks one rule of the format. Cutting 4 characters from the key line removes
  // exactly 3 decoded bytes, so it stays valid base64 and fails only because the key is too short.
  for (const std::string& text : {
           std::string(""),
           file,                                          // not base64
           base64_encode(key_line),                       // key line alone
           base64_encode("comment\n" + key_line + "\n"),  // no untrusted comment
           base64_encode("untrusted comment: x\n" + key_line.substr(4) + "\n"),
           base64_encode("untrusted comment: x\n" + key_line + "\nmore\n"),
           key.sign("data"),  // a signature, not a key
       }) {
    EXPECT_THROW(parse_public_key(text), UpdateError) << text;
  }
  // The unspoiled text must still read, or the refusals above would prove nothing.
  EXPECT_NO_THROW(parse_public_key(key.public_key_setting()));
}

// Only parsing is checked: a damaged release key setting shows up here and not at the first
// update.
TEST(MinisignPublicKey, TheProjectReleaseKeyReads) {
  EXPECT_NO_THROW(parse_public_key(ZENTREL_RELEASE_KEY_SETTING));
}

TEST(MinisignFile, VerifiesALargeFileInPiecesAndRefusesAChangedOne) {
  const TemporaryDirectory dir;
  const TestSigningKey key;
  // 196625 bytes: three blocks of 64 KiB and 17 bytes more, so the size is not a whole number of
  // blocks.
  std::string package(3 * 64 * 1024 + 17, '\0');
  // Gives the content a pattern that repeats every 256 bytes, so it is not one constant byte.
  for (std::size_t i = 0; i < package.size(); ++i) package[i] = static_cast<char>(i * 31);
  write_file(dir.path() / "package", package);
  const auto public_key = parse_public_key(key.public_key_setting());
  for (const auto kind : {SignatureKind::kPrehashed, SignatureKind::kLegacy}) {
    const auto signature = parse_signature(key.sign(package, kind));
    EXPECT_NO_THROW(verify_file(public_key, signature, dir.path() / "package"));
    // The very last byte is changed, so a reader that stopped before the end would miss it and
    // wrongly accept the file.
    write_file(dir.path() / "changed", flipped(package, package.size() - 1));
    EXPECT_THROW(verify_file(public_key, signature, dir.path() / "changed"), UpdateError);
  }
  // A file that cannot be read must give the same exception type as a bad signature, so a caller
  // handles both in one place.
  EXPECT_THROW(verify_file(public_key, parse_signature(key.sign(package)), dir.path() / "absent"),
               UpdateError);
}

// The format as Debian's minisign writes it, read by the updater.
TEST(MinisignFile, VerifiesWhatTheMinisignToolSigns) {
  // The tool is optional: where it is not installed the test is skipped and does not fail.
  if (std::system("command -v minisign >/dev/null 2>&1") != 0) GTEST_SKIP() << "no minisign";
  const TemporaryDirectory dir;
  const auto at = [&](const char* name) { return (dir.path() / name).string(); };
  write_file(at("zentrel"), kPackage);
  // -W creates a key without a password, so neither this command nor the signing below stops to
  // ask for one.
  const std::string keys =
      "minisign -G -W -p " + at("key.pub") + " -s " + at("key.sec") + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(keys.c_str()), 0);
  const std::string sign = "minisign -S -s " + at("key.sec") + " -m " + at("zentrel") + " -x " +
                           at("prehashed.minisig") + " -t 'zentrel 0.1.5' >/dev/null 2>&1";
  // -l asks for the legacy form, which signs the package itself; the command above gives the
  // prehashed form.
  const std::string sign_legacy = "minisign -S -l -s " + at("key.sec") + " -m " + at("zentrel") +
                                  " -x " + at("legacy.minisig") + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(sign.c_str()), 0);
  ASSERT_EQ(std::system(sign_legacy.c_str()), 0);

  // The tool writes plain files, while the updater's parsers expect the whole file wrapped in
  // base64.
  const auto key = parse_public_key(base64_encode(read_file(at("key.pub"))));
  const auto prehashed = parse_signature(base64_encode(read_file(at("prehashed.minisig"))));
  const auto legacy = parse_signature(base64_encode(read_file(at("legacy.minisig"))));
  EXPECT_EQ(prehashed.algorithm, MinisignSignature::Algorithm::kPrehashed);
  EXPECT_EQ(legacy.algorithm, MinisignSignature::Algorithm::kLegacy);
  // The text given with -t must come back without the "trusted comment: " prefix.
  EXPECT_EQ(prehashed.trusted_comment, "zentrel 0.1.5");
  EXPECT_NO_THROW(verify_file(key, prehashed, at("zentrel")));
  EXPECT_NO_THROW(verify_file(key, legacy, at("zentrel")));

  // Overwrites the package after both signatures were read, so the same parsed values that passed
  // above must now be refused. Byte 5 turns from "n" into "o".
  write_file(at("zentrel"), flipped(kPackage, 5));
  EXPECT_THROW(verify_file(key, prehashed, at("zentrel")), UpdateError);
  EXPECT_THROW(verify_file(key, legacy, at("zentrel")), UpdateError);
}

}  // namespace
}  // namespace zentrel::update
