#include "Tests/Support/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <map>

namespace
{
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

std::string PemOfKey(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, size_t(size));
    BIO_free(bio);
    return pem;
}

std::string PemOfCertificate(X509* certificate)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, certificate);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, size_t(size));
    BIO_free(bio);
    return pem;
}

EVP_PKEY* NewKey()
{
    return EVP_EC_gen("P-256");
}

void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

X509* NewCertificate(EVP_PKEY* key, const std::string& commonName, long notBefore, long notAfter)
{
    static std::atomic<long> serial{1};
    X509* certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++ + long(time(nullptr) % 100000) * 1000);
    X509_gmtime_adj(X509_getm_notBefore(certificate), notBefore);
    X509_gmtime_adj(X509_getm_notAfter(certificate), notAfter);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    return certificate;
}

std::string AltNameEntry(const std::string& subjectAltName)
{
    in_addr address{};
    return (inet_pton(AF_INET, subjectAltName.c_str(), &address) == 1 ? "IP:" : "DNS:") + subjectAltName;
}

std::string HexDigest(const EVP_MD* md, const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, md, nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i)
    {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    return out;
}

// key="value" or key=token pairs of an Authorization header after its scheme.
std::map<std::string, std::string> AuthParams(const std::string& text)
{
    std::map<std::string, std::string> params;
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && (text[i] == ' ' || text[i] == ','))
            ++i;
        size_t eq = text.find('=', i);
        if (eq == std::string::npos)
            break;
        std::string key = Lower(text.substr(i, eq - i));
        i = eq + 1;
        std::string value;
        if (i < text.size() && text[i] == '"')
        {
            ++i;
            while (i < text.size() && text[i] != '"')
            {
                if (text[i] == '\\' && i + 1 < text.size())
                    ++i;
                value.push_back(text[i++]);
            }
            ++i;
        }
        else
        {
            while (i < text.size() && text[i] != ',')
                value.push_back(text[i++]);
        }
        params[key] = value;
    }
    return params;
}

class PlainConnection : public HttpTestConnection
{
public:
    PlainConnection(int socket, SSL* ssl, const std::atomic<bool>& stop) : m_Socket(socket), m_Ssl(ssl), m_Stop(stop) {}

    bool Write(const void* data, size_t size) override
    {
        const char* bytes = static_cast<const char*>(data);
        while (size > 0)
        {
            long written = m_Ssl != nullptr ? SSL_write(m_Ssl, bytes, int(size > (1 << 30) ? (1 << 30) : size))
                                            : ::send(m_Socket, bytes, size, MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            bytes += written;
            size -= size_t(written);
        }
        return true;
    }

    bool Wait(double seconds) override
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end)
        {
            if (m_Stop.load())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Bytes from the peer; 0 at the end, the server stopping or an error.
    long Read(char* buffer, size_t size)
    {
        while (!m_Stop.load())
        {
            if (m_Ssl == nullptr || SSL_pending(m_Ssl) == 0)
            {
                pollfd descriptor{m_Socket, POLLIN, 0};
                int ready = poll(&descriptor, 1, 50);
                if (ready == 0)
                    continue;
                if (ready < 0)
                    return 0;
            }
            long count = m_Ssl != nullptr ? SSL_read(m_Ssl, buffer, int(size)) : ::recv(m_Socket, buffer, size, 0);
            return count > 0 ? count : 0;
        }
        return 0;
    }

private:
    int m_Socket;
    SSL* m_Ssl;
    const std::atomic<bool>& m_Stop;
};
} // namespace

std::string HttpTestRequest::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
        if (Lower(key) == Lower(name))
            return value;
    return "";
}

bool HttpTestRequest::HasHeader(const std::string& name) const
{
    for (const auto& header : headers)
        if (Lower(header.first) == Lower(name))
            return true;
    return false;
}

std::string HttpTestResponse(int status, const std::string& reason,
                             const std::vector<std::pair<std::string, std::string>>& headers, const std::string& body)
{
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
    for (const auto& [name, value] : headers)
        text += name + ": " + value + "\r\n";
    return text + "\r\n" + body;
}

bool HttpTestCheckBasic(const HttpTestRequest& request, const std::string& user, const std::string& password)
{
    const std::string header = request.Header("Authorization");
    if (header.compare(0, 6, "Basic ") != 0)
        return false;
    const std::string encoded = header.substr(6);
    std::string decoded(encoded.size(), '\0');
    int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                 reinterpret_cast<const unsigned char*>(encoded.data()), int(encoded.size()));
    if (length < 0)
        return false;
    size_t padding = 0;
    for (size_t i = encoded.size(); i > 0 && encoded[i - 1] == '='; --i)
        ++padding;
    decoded.resize(size_t(length) - padding);
    return decoded == user + ":" + password;
}

bool HttpTestCheckDigest(const HttpTestRequest& request, const std::string& user, const std::string& password,
                         const std::string& realm, const std::string& nonce)
{
    const std::string header = request.Header("Authorization");
    if (header.compare(0, 7, "Digest ") != 0)
        return false;
    std::map<std::string, std::string> params = AuthParams(header.substr(7));
    if (params["username"] != user || params["realm"] != realm || params["nonce"] != nonce ||
        params["uri"] != request.target)
        return false;
    const std::string algorithm = params.count("algorithm") ? params["algorithm"] : "MD5";
    const EVP_MD* md = algorithm == "SHA-256" ? EVP_sha256() : algorithm == "MD5" ? EVP_md5() : nullptr;
    if (md == nullptr)
        return false;
    const std::string ha1 = HexDigest(md, user + ":" + realm + ":" + password);
    const std::string ha2 = HexDigest(md, request.method + ":" + params["uri"]);
    std::string expected;
    if (params.count("qop"))
    {
        if (params["qop"] != "auth")
            return false;
        expected = HexDigest(md, ha1 + ":" + nonce + ":" + params["nc"] + ":" + params["cnonce"] + ":auth:" + ha2);
    }
    else
        expected = HexDigest(md, ha1 + ":" + nonce + ":" + ha2);
    return params["response"] == expected;
}

TestCertificateAuthority::TestCertificateAuthority()
{
    EVP_PKEY* key = NewKey();
    X509* certificate = NewCertificate(key, "Transfer Test CA", -3600, 86400);
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    AddExtension(certificate, certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(certificate, certificate, NID_subject_key_identifier, "hash");
    X509_sign(certificate, key, EVP_sha256());
    m_Key = key;
    m_Certificate = certificate;
    m_CertificatePem = PemOfCertificate(certificate);
}

TestCertificateAuthority::~TestCertificateAuthority()
{
    X509_free(static_cast<X509*>(m_Certificate));
    EVP_PKEY_free(static_cast<EVP_PKEY*>(m_Key));
}

TestTlsIdentity TestCertificateAuthority::Issue(const std::string& subjectAltName, long notBeforeSeconds,
                                                long notAfterSeconds) const
{
    X509* issuer = static_cast<X509*>(m_Certificate);
    EVP_PKEY* key = NewKey();
    X509* certificate = NewCertificate(key, subjectAltName, notBeforeSeconds, notAfterSeconds);
    X509_set_issuer_name(certificate, X509_get_subject_name(issuer));
    AddExtension(certificate, issuer, NID_subject_alt_name, AltNameEntry(subjectAltName));
    AddExtension(certificate, issuer, NID_basic_constraints, "CA:FALSE");
    AddExtension(certificate, issuer, NID_authority_key_identifier, "keyid");
    X509_sign(certificate, static_cast<EVP_PKEY*>(m_Key), EVP_sha256());
    TestTlsIdentity identity{PemOfCertificate(certificate), PemOfKey(key)};
    X509_free(certificate);
    EVP_PKEY_free(key);
    return identity;
}

TestTlsIdentity TestCertificateAuthority::SelfSigned(const std::string& subjectAltName)
{
    EVP_PKEY* key = NewKey();
    X509* certificate = NewCertificate(key, subjectAltName, -3600, 86400);
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    AddExtension(certificate, certificate, NID_subject_alt_name, AltNameEntry(subjectAltName));
    X509_sign(certificate, key, EVP_sha256());
    TestTlsIdentity identity{PemOfCertificate(certificate), PemOfKey(key)};
    X509_free(certificate);
    EVP_PKEY_free(key);
    return identity;
}

HttpTestServer::HttpTestServer(Handler handler, const TestTlsIdentity* identity) : m_Handler(std::move(handler))
{
    if (identity != nullptr)
    {
        // TLS writes go through write(), which raises SIGPIPE when the client has hung up (as a
        // client refusing the certificate does); the server must see a failed write instead.
        std::signal(SIGPIPE, SIG_IGN);
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        BIO* certificateBio = BIO_new_mem_buf(identity->certificatePem.data(), int(identity->certificatePem.size()));
        X509* certificate = PEM_read_bio_X509(certificateBio, nullptr, nullptr, nullptr);
        BIO* keyBio = BIO_new_mem_buf(identity->privateKeyPem.data(), int(identity->privateKeyPem.size()));
        EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
        SSL_CTX_use_certificate(context, certificate);
        SSL_CTX_use_PrivateKey(context, key);
        X509_free(certificate);
        EVP_PKEY_free(key);
        BIO_free(certificateBio);
        BIO_free(keyBio);
        m_SslContext = context;
    }
    m_Listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(m_Listener, 64);
    socklen_t length = sizeof(address);
    getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_Port = ntohs(address.sin_port);
    m_Acceptor = std::thread([this] { AcceptLoop(); });
}

HttpTestServer::~HttpTestServer()
{
    m_Stop = true;
    m_Acceptor.join();
    for (std::thread& thread : m_Threads)
        thread.join();
    ::close(m_Listener);
    SSL_CTX_free(static_cast<SSL_CTX*>(m_SslContext));
}

std::string HttpTestServer::Url(const std::string& path) const
{
    return std::string(m_SslContext != nullptr ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_Port) + path;
}

std::vector<HttpTestRequest> HttpTestServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

size_t HttpTestServer::RequestCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests.size();
}

void HttpTestServer::AcceptLoop()
{
    while (!m_Stop.load())
    {
        pollfd descriptor{m_Listener, POLLIN, 0};
        if (poll(&descriptor, 1, 50) <= 0)
            continue;
        int socket = ::accept(m_Listener, nullptr, nullptr);
        if (socket < 0)
            continue;
        int yes = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
        ++m_Connections;
        m_Threads.emplace_back([this, socket] { Serve(socket); });
    }
}

void HttpTestServer::Serve(int socket)
{
    SSL* ssl = nullptr;
    if (m_SslContext != nullptr)
    {
        ssl = SSL_new(static_cast<SSL_CTX*>(m_SslContext));
        SSL_set_fd(ssl, socket);
        if (SSL_accept(ssl) != 1)
        {
            SSL_free(ssl);
            ::close(socket);
            return;
        }
    }
    PlainConnection connection(socket, ssl, m_Stop);
    std::string pending;
    char buffer[16384];
    while (!m_Stop.load() && !connection.ShouldClose())
    {
        size_t headerEnd;
        while ((headerEnd = pending.find("\r\n\r\n")) == std::string::npos)
        {
            long count = connection.Read(buffer, sizeof(buffer));
            if (count <= 0)
                goto done;
            pending.append(buffer, size_t(count));
        }
        HttpTestRequest request;
        {
            const std::string head = pending.substr(0, headerEnd);
            pending.erase(0, headerEnd + 4);
            size_t lineEnd = head.find("\r\n");
            const std::string requestLine = head.substr(0, lineEnd);
            size_t first = requestLine.find(' ');
            size_t second = requestLine.find(' ', first + 1);
            request.method = requestLine.substr(0, first);
            request.target = requestLine.substr(first + 1, second - first - 1);
            while (lineEnd != std::string::npos && lineEnd < head.size())
            {
                size_t start = lineEnd + 2;
                lineEnd = head.find("\r\n", start);
                const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
                size_t colon = line.find(':');
                if (colon == std::string::npos)
                    continue;
                size_t valueStart = line.find_first_not_of(' ', colon + 1);
                request.headers.emplace_back(line.substr(0, colon),
                                             valueStart == std::string::npos ? "" : line.substr(valueStart));
            }
            const size_t bodyLength = size_t(std::strtoull(request.Header("Content-Length").c_str(), nullptr, 10));
            while (pending.size() < bodyLength)
            {
                long count = connection.Read(buffer, sizeof(buffer));
                if (count <= 0)
                    goto done;
                pending.append(buffer, size_t(count));
            }
            request.body = pending.substr(0, bodyLength);
            pending.erase(0, bodyLength);
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Requests.push_back(request);
        }
        m_Handler(request, connection);
    }
done:
    if (ssl != nullptr)
    {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}
