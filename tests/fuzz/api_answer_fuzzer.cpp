// An "api.php" answer as the request service reads it (the log line's redaction, then the operation's answer record
// with its after-read hook), applied by the answer application to a current player of the sample design data.
#include "fuzz_support.h"
#include "network/basic_request_context.h"
#include "network/log_redaction.h"
#include "network/operations/user_info_operation.h"
#include "player/server_data_updater.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietEngine quiet("api_answer_fuzzer");
    static network::BasicRequestContext request_context(quiet.engine.GetClock(), quiet.engine.Device());
    const std::string_view body = fuzz::Text(data, size);

    static_cast<void>(network::LogRedaction::Redact(body));
    const network::UserInfoOperation operation({}, std::nullopt);
    std::shared_ptr<network::BaseResponse> response;
    try {
        response = operation.ParseResponse(body, request_context);
    } catch (const std::exception& e) {
        // The request service turns an answer that does not read into an error answer.
        response = operation.MakeErrorResponse(e.what());
    }
    const auto* answer = dynamic_cast<const network::BaseApiResponse*>(response.get());
    if (answer != nullptr && answer->ErrorText().empty()) {
        fuzz::CurrentPlayer player(quiet.engine);
        player.context.Updater().Update(*answer);
    }
    return 0;
}
