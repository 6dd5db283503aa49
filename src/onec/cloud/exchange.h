// The requests to the cloud service: a signed document is posted, and its result is asked for until it is there.
#pragma once

#include "foundation/logger.h"
#include "onec/cloud/cloud_settings.h"
#include "platform/http.h"

namespace tovex
{

// Of one document.
class CloudExchange
{
public:
    // The path is that of the document's kind, such as "documents/".
    CloudExchange(const CloudSettings& settings, TLogger logger, std::wstring_view path);

    // Posts the document. Any answer counts; only a request that brings none raises.
    void Send(std::wstring_view document);
    // Whether the service has taken the document up.
    bool Accepted() const;

    // Whether the result has come, within the settings' number of queries.
    bool WaitForResult(std::wstring_view id);

    // The result, or what the service said in its place.
    const HttpResponse& LastAnswer() const { return FAnswer; }

private:
    HttpRequest RequestTo(std::wstring url) const;
    void ReadDocumentStatus(std::wstring_view id);

    const CloudSettings& FSettings;
    TLogger FLogger;
    std::wstring FUrl;
    HttpResponse FAnswer;
};

} // namespace tovex
