/*
 * Computes HMACs for known key and message pairs and compares them, turned into hex by the SigV4
 * signer's helper, with the published values.
 */
#include "Platform/Aws/SigV4Signer.h"
#include "Platform/Crypto/Hmac.h"

#include <gtest/gtest.h>

using Platform::Hmac;

TEST(Hmac, Sha256MatchesTheRfc4231Vectors)
{
    struct Case {
        std::string key;
        std::string message;
        const char* mac;
    };
    const Case cases[] = {
        { std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7" },
        { "Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843" },
        // A key longer than the block is hashed first.
        { std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The MAC arrives as raw bytes in an optional, and the assertion below ends the test
        // before an empty one could be dereferenced.
        std::optional<std::string> mac = Hmac::Sha256(c.key, c.message);
        ASSERT_TRUE(mac.has_value());
        EXPECT_EQ(Platform::Aws::SigV4Signer::Hex(*mac), c.mac);
    }
}
