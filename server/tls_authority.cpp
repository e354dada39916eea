#include "server/tls_authority.h"

#include <cstdint>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace server {

namespace {

constexpr long VALID_SECONDS = 24L * 3600;

[[noreturn]] void Fail(const std::string& what) {
    const unsigned long code = ERR_get_error();
    char text[256] = {0};
    if (code != 0) {
        ERR_error_string_n(code, text, sizeof(text));
    }
    ERR_clear_error();
    throw std::runtime_error("[TlsAuthority] " + what + (code != 0 ? std::string(": ") + text : std::string()));
}

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

KeyPtr NewKey() {
    // The library's EVP_EC_gen macro casts the curve name's constness away; its variadic argument is a char*.
    static char curve[] = "P-256";
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", curve));
    if (!key) {
        Fail("cannot make an EC key");
    }
    return key;
}

bool IsIpLiteral(const std::string& name) {
    ASN1_OCTET_STRING* address = a2i_IPADDRESS(name.c_str());
    if (address == nullptr) {
        ERR_clear_error();
        return false;
    }
    ASN1_OCTET_STRING_free(address);
    return true;
}

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (extension == nullptr) {
        Fail("cannot make the extension " + value);
    }
    const int added = X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
    if (added != 1) {
        Fail("cannot add the extension " + value);
    }
}

CertPtr NewCertificate(EVP_PKEY* subject_key, const std::string& common_name, X509* issuer) {
    CertPtr cert(X509_new());
    if (!cert || X509_set_version(cert.get(), 2) != 1) {
        Fail("cannot make a certificate");
    }
    uint64_t serial = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof(serial)) != 1) {
        Fail("no random serial");
    }
    // Positive and non-zero.
    serial = (serial >> 1) | 1;
    if (ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert.get()), serial) != 1 ||
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -VALID_SECONDS) == nullptr ||
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), VALID_SECONDS) == nullptr ||
        X509_set_pubkey(cert.get(), subject_key) != 1) {
        Fail("cannot fill the certificate");
    }
    X509_NAME* name = X509_get_subject_name(cert.get());
    if (X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(common_name.c_str()),
                                   -1, -1, 0) != 1 ||
        X509_set_issuer_name(cert.get(), issuer != nullptr ? X509_get_subject_name(issuer) : name) != 1) {
        Fail("cannot name the certificate");
    }
    return cert;
}

std::string CertificateText(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1) {
        Fail("cannot write the certificate");
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::string KeyText(EVP_PKEY* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        Fail("cannot write the key");
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

} // namespace

struct TlsAuthority::Keys {
    KeyPtr key;
    CertPtr cert;
};

TlsAuthority::TlsAuthority(const std::string& common_name) : m_keys(std::make_unique<Keys>()) {
    m_keys->key = NewKey();
    m_keys->cert = NewCertificate(m_keys->key.get(), common_name, nullptr);
    X509* cert = m_keys->cert.get();
    AddExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    AddExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(cert, cert, NID_subject_key_identifier, "hash");
    if (X509_sign(cert, m_keys->key.get(), EVP_sha256()) == 0) {
        Fail("cannot sign the authority");
    }
    m_certificate_pem = CertificateText(cert);
}

TlsAuthority::~TlsAuthority() = default;

TlsIdentity TlsAuthority::Issue(const std::vector<std::string>& names) const {
    if (names.empty()) {
        throw std::runtime_error("[TlsAuthority] a certificate needs a name");
    }
    KeyPtr key = NewKey();
    CertPtr cert = NewCertificate(key.get(), names.front(), m_keys->cert.get());
    std::string alternatives;
    for (const std::string& name : names) {
        if (!alternatives.empty()) {
            alternatives += ",";
        }
        alternatives += (IsIpLiteral(name) ? "IP:" : "DNS:") + name;
    }
    AddExtension(cert.get(), m_keys->cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert.get(), m_keys->cert.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(cert.get(), m_keys->cert.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(cert.get(), m_keys->cert.get(), NID_subject_alt_name, alternatives);
    AddExtension(cert.get(), m_keys->cert.get(), NID_authority_key_identifier, "keyid:always");
    if (X509_sign(cert.get(), m_keys->key.get(), EVP_sha256()) == 0) {
        Fail("cannot sign the certificate");
    }
    return TlsIdentity{CertificateText(cert.get()), KeyText(key.get())};
}

} // namespace server
