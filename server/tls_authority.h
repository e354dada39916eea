#pragma once

#include <memory>
#include <string>
#include <vector>

namespace server {

// A certificate and its private key, both PEM.
struct TlsIdentity {
    std::string certificate_pem;
    std::string key_pem;
};

// A throw-away certificate authority made in memory at start (EC P-256 keys, SHA-256 signatures), so that the
// stand-in serves TLS without any key on disk or in the repository. Clients that should trust the stand-in are
// handed CertificatePem().
class TlsAuthority {
public:
    // Throws std::runtime_error when OpenSSL fails.
    explicit TlsAuthority(const std::string& common_name);
    ~TlsAuthority();
    TlsAuthority(const TlsAuthority&) = delete;
    TlsAuthority& operator=(const TlsAuthority&) = delete;

    const std::string& CertificatePem() const { return m_certificate_pem; }
    // A server certificate for these names (DNS names and IP address literals, both as subject alternative
    // names), signed by this authority and valid for a day either side of now.
    TlsIdentity Issue(const std::vector<std::string>& names) const;

private:
    struct Keys;
    std::unique_ptr<Keys> m_keys;
    std::string m_certificate_pem;
};

} // namespace server
