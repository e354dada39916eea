// The real HTTP client over TLS on loopback: certificates made for the test run, verification never off.
#include "engine/curl_http_client.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

using engine::CurlHttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResultKind;

// Lets unique_ptr own an OpenSSL key, which has to go back through its own free function. A
// unique_ptr skips its deleter when it holds null.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// Builds one extension from OpenSSL's configuration text, where a leading "critical," marks it as
// critical, and appends it to the certificate. The context carries issuer and subject because some
// values are worked out from them, such as the "hash" key identifier.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr || X509_add_ext(cert, extension, -1) != 1) {
        throw std::runtime_error(std::string("cannot add the certificate extension ") + value);
    }
    // X509_add_ext stores a copy in the certificate, so this one still has to be freed here.
    X509_EXTENSION_free(extension);
}

// A key pair and its certificate: a certificate authority signs itself, a server certificate is signed by one.
struct Identity {
    // Both pointers are null in a default-made Identity, as in the fixture before SetUp. They also
    // make the type move-only.
    Key key;
    Cert cert;

    static Identity Authority(const std::string& name) { return Make(name, nullptr, ""); }
    // All server certificates share one subject name; what tells them apart for the client is
    // alt_name, checked against the host in the URL.
    static Identity Server(const Identity& authority, const std::string& alt_name) {
        return Make("server", &authority, alt_name);
    }

private:
    // A null issuer means self-signed: the certificate then serves as its own issuer and its own
    // key signs it. The alt_name is used only when there is an issuer.
    static Identity Make(const std::string& name, const Identity* issuer, const std::string& alt_name) {
        // Counts up over the whole run, since certificates of one issuer must not share a serial
        // number.
        static long serial = 1;
        Identity made{Key(EVP_EC_gen("P-256")), Cert(X509_new())};
        X509* cert = made.cert.get();
        // The version field counts from zero, so 2 means X.509 version 3, the one that allows
        // extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
        // Validity begins an hour in the past, so the certificate is already valid when the test
        // uses it a moment later.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        // The key has to be set before the extensions, because the subject key identifier is a
        // hash of it.
        X509_set_pubkey(cert, made.key.get());
        X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
        X509* issuer_cert = issuer != nullptr ? issuer->cert.get() : cert;
        // With a self-signed certificate this reads the subject just written above, so the subject
        // name must be filled in first.
        X509_set_issuer_name(cert, X509_get_subject_name(issuer_cert));
        // An authority needs CA:TRUE and keyCertSign to be accepted as a signer. A server
        // certificate is barred from signing others and is marked for use by TLS servers.
        if (issuer == nullptr) {
            AddExtension(cert, issuer_cert, NID_basic_constraints, "critical,CA:TRUE");
            AddExtension(cert, issuer_cert, NID_key_usage, "critical,keyCertSign,cRLSign");
        } else {
            AddExtension(cert, issuer_cert, NID_basic_constraints, "critical,CA:FALSE");
            AddExtension(cert, issuer_cert, NID_key_usage, "critical,digitalSignature");
            AddExtension(cert, issuer_cert, NID_ext_key_usage, "serverAuth");
            AddExtension(cert, issuer_cert, NID_subject_alt_name, alt_name.c_str());
        }
        AddExtension(cert, issuer_cert, NID_subject_key_identifier, "hash");
        EVP_PKEY* signer = issuer != nullptr ? issuer->key.get() : made.key.get();
        // Signing comes last because the signature covers all the fields and extensions set before
        // it. X509_sign returns the signature's size, or 0 on failure.
        if (X509_sign(cert, signer, EVP_sha256()) == 0) {
            throw std::runtime_error("cannot sign the certificate of " + name);
        }
        return made;
    }
};

// The callback must return 1 for success, as the PEM_write functions do. Closing the file flushes
// it, so it is complete before a server or client opens it by path.
void WritePem(const fs::path& path, const std::function<int(FILE*)>& write) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr || write(file) != 1) {
        throw std::runtime_error("cannot write " + path.string());
    }
    std::fclose(file);
}

class HttpsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes running side by side out of each other's folders.
        m_folder = fs::temp_directory_path() / ("brantholm_tls_" + std::to_string(std::random_device{}()));
        fs::create_directories(m_folder);
        m_authority = Identity::Authority("Brantholm Test Authority");
        m_other_authority = Identity::Authority("Another Authority");
        WriteCert("ca.pem", m_authority);
        WriteCert("other_ca.pem", m_other_authority);
    }

    void TearDown() override {
        // The pointer is null when a test has already shut its server down. Otherwise the thread
        // must be joined here, since destroying a joinable std::thread ends the program.
        if (m_server) {
            m_server->stop();
            m_thread.join();
        }
        // With an error code, a failed clean-up does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    fs::path WriteCert(const std::string& name, const Identity& identity) {
        const fs::path path = m_folder / name;
        WritePem(path, [&](FILE* file) { return PEM_write_X509(file, identity.cert.get()); });
        return path;
    }

    // Serves "/ping" over TLS with a server certificate for `alt_name`, signed by the test authority.
    void StartServer(const std::string& alt_name) {
        // The identity can be a local because the server loads certificate and key from the PEM
        // files. The key is written with no cipher or passphrase, so loading it asks for nothing.
        const Identity identity = Identity::Server(m_authority, alt_name);
        const fs::path cert = WriteCert("server.pem", identity);
        const fs::path key = m_folder / "server.key";
        WritePem(key, [&](FILE* file) {
            return PEM_write_PrivateKey(file, identity.key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
        m_server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        ASSERT_TRUE(m_server->is_valid());
        m_server->Post("/ping", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("pong:" + request.body, "text/plain");
        });
        m_port = m_server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running()) {
            std::this_thread::yield();
        }
    }

    // Makes a new client for each call, so no connection kept from an earlier request can stand in
    // for a fresh handshake. An empty ca_file leaves the choice of authorities to the client.
    std::optional<HttpResponse> Post(const std::string& ca_file) {
        CurlHttpClient client;
        HttpRequest request;
        request.url = "https://127.0.0.1:" + std::to_string(m_port) + "/ping";
        request.body = "hello";
        request.ca_file = ca_file;
        std::optional<HttpResponse> result;
        client.Send(std::move(request), [&](const HttpResponse& response) { result = response; });
        for (int i = 0; i < 2000 && !result; ++i) {
            client.Pump(5);
        }
        return result;
    }

    fs::path m_folder;
    Identity m_authority;
    Identity m_other_authority;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = 0;
};

TEST_F(HttpsClientTest, TheServersAuthorityGivesAVerifiedAnswer) {
    // The URL holds an address and not a host name, so the certificate needs an IP entry to match
    // it.
    StartServer("IP:127.0.0.1");
    const auto response = Post((m_folder / "ca.pem").string());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->kind, HttpResultKind::Success) << response->error;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "pong:hello");
}

TEST_F(HttpsClientTest, AnUnknownAuthorityOrAnotherNameIsATlsError) {
    const struct {
        const char* name;
        const char* alt_name;
        const char* ca_file;
    } cases[] = {
        // The system's authorities do not know the test one.
        {"system authorities", "IP:127.0.0.1", ""},
        // The file replaces the system's authorities: only the one it names is trusted.
        {"another authority", "IP:127.0.0.1", "other_ca.pem"},
        {"certificate for another name", "DNS:game.example,IP:127.0.0.2", "ca.pem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartServer(c.alt_name);
        const auto response = Post(*c.ca_file != '\0' ? (m_folder / c.ca_file).string() : std::string());
        ASSERT_TRUE(response);
        EXPECT_EQ(response->kind, HttpResultKind::TlsError) << response->error;
        EXPECT_TRUE(response->body.empty());
        // Each turn ends its own server: StartServer assigns to m_thread, and assigning to a
        // thread that is still joinable ends the program. The reset tells TearDown that nothing is
        // left to stop.
        m_server->stop();
        m_thread.join();
        m_server.reset();
    }
}

} // namespace
