// cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_lua
// build-fuzz/bin/fuzz_lua -dict=tests/fuzz/lua/lua.dict -max_total_time=600

#include <arvo/Logging.h>
#include <arvo/LuaSerializer.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

/// The text of the value that the text assigns; empty when the reader refuses it.
std::string rewritten(const std::string& text)
{
    const Arvo::LuaSerializer serializer;
    const std::unique_ptr<const Arvo::Value> value(serializer.Read("s", text));
    std::string result;
    if (value)
        serializer.Write("s", *value, result);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Escapes and indentation can take a value that was just within the reader's limits beyond them.
    constexpr std::size_t kSurelyWithinLimits = 16 * 1024;

    Arvo::SetDefaultLoggerMinimumLevel(Arvo::LogLevel::Off);
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const std::string& text : {input, "s={" + input + '}'}) {
        const std::string written = rewritten(text);
        if (!written.empty() && written.size() < kSurelyWithinLimits && rewritten(written) != written)
            std::abort();
    }
    return 0;
}
