#pragma once

#include <qcoro/qcorotask.h>
#include <memory>
#include <vector>

#include "core/data/json/json_reader.h"
#include "core/service/http_client/http_client.h"
#include "features/my_account/data/models/compatible_reader.h"

namespace stocura {

// The catalogue of compatible readers, read with plain GETs on the shared
// client. Raises only ApiException. Operations are virtual so the holder can
// run over a double.
class CompatibleReaderRepository {
public:
    explicit CompatibleReaderRepository(std::shared_ptr<HttpClient> client);
    virtual ~CompatibleReaderRepository() = default;

    // The listed readers in reply order; empty when "data" is absent, null
    // or no list. The reply's status text is not looked at.
    virtual QCoro::Task<std::vector<CompatibleReader>> fetchReaders();
    // One reader; a reply without data raises "Reader detail is not available.".
    virtual QCoro::Task<CompatibleReader> fetchReaderDetail(int id);

    // The decoded body as an object; anything else raises "Invalid server response.".
    static const json::Json& asMap(const HttpResponse& reply);

protected:
    CompatibleReaderRepository() = default;

private:
    std::shared_ptr<HttpClient> client_;
};

}  // namespace stocura
