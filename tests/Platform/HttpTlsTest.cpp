/*
 * Checks that the client breaks off a TLS connection to a server whose certificate it cannot trace
 * to a trusted issuer, and reports a connection error with no HTTP status. The helper server makes
 * its key and certificate in memory, listens on a free port and handles one connection on its own
 * thread; its destructor ends that thread before it frees what the thread uses.
 */
#include "Platform/Http/CurlHttp.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

// A TLS listener on 127.0.0.1 with a freshly made self-signed certificate: no client that verifies peers trusts it.
class SelfSignedTlsServer {
public:
    SelfSignedTlsServer()
    {
        m_key = EVP_EC_gen("P-256");
        m_certificate = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(m_certificate), 1);
        // Valid from a minute ago until an hour from now, so the dates give no reason for a
        // refusal.
        X509_gmtime_adj(X509_getm_notBefore(m_certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(m_certificate), 3600);
        X509_set_pubkey(m_certificate, m_key);
        X509_NAME* name = X509_get_subject_name(m_certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name and the certificate is signed with its own key,
        // which makes it self-signed.
        X509_set_issuer_name(m_certificate, name);
        X509_sign(m_certificate, m_key, EVP_sha256());

        m_context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(m_context, m_certificate);
        SSL_CTX_use_PrivateKey(m_context, m_key);

        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        ::listen(m_listener, 4);
        // Started last, because the thread uses the listener and the TLS context set up above.
        m_thread = std::thread([this] {
            int client = ::accept(m_listener, nullptr, nullptr);
            // Reached when the server is destroyed before any client has connected.
            if (client < 0)
                return;
            SSL* ssl = SSL_new(m_context);
            SSL_set_fd(ssl, client);
            SSL_accept(ssl); // fails: the client refuses the certificate
            SSL_free(ssl);
            ::close(client);
        });
    }
    // On Linux the shutdown wakes a thread still blocked in accept. The join has to come before
    // the frees, as the thread may still be using the context.
    ~SelfSignedTlsServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
        SSL_CTX_free(m_context);
        X509_free(m_certificate);
        EVP_PKEY_free(m_key);
    }

    int Port() const { return m_port; }

private:
    EVP_PKEY* m_key = nullptr;
    X509* m_certificate = nullptr;
    SSL_CTX* m_context = nullptr;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

TEST(CurlHttpTls, AnUntrustedCertificateEndsTheRequestWithoutAnAnswer)
{
    SelfSignedTlsServer server;
    CurlHttp http;
    HttpResponse response = http.SendBlocking(
        HttpRequest::Get("https://127.0.0.1:" + std::to_string(server.Port()) + "/").WithTimeouts(5000ms, 10000ms));
    EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError);
    EXPECT_EQ(response.status, "0");
    // A refused connection or a timeout would also give a connection error and status "0"; the
    // word "certificate" shows that the check of the peer was the cause.
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

}
