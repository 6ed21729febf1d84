#pragma once

#include <QObject>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/app_error.h"
#include "ui/dialogs.h"

namespace guarded_detail {
// Calls f with as many of the signal's leading arguments as it takes, as Qt itself does.
template <typename F, typename Tuple, std::size_t N = std::tuple_size_v<Tuple>>
void InvokeLeading(F& f, const Tuple& args) {
    constexpr bool fits = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>;
    }
    (std::make_index_sequence<N>{});
    if constexpr (fits) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            f(std::get<I>(args)...);
        }
        (std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the handler takes none of the signal's arguments");
        InvokeLeading<F, Tuple, N - 1>(f, args);
    }
}
}  // namespace guarded_detail

// A handler whose failure is shown in the error box where it happens: an exception must never
// unwind through Qt's event loop.
template <typename F>
auto Guarded(F handler) {
    return [handler = std::move(handler)](const auto&... args) mutable {
        try {
            guarded_detail::InvokeLeading(handler, std::forward_as_tuple(args...));
        } catch (const AppError& error) {
            ErrorBox(error.Message());
        }
    };
}

// QObject::connect for every handler of the program's windows.
template <typename Sender, typename Signal, typename F>
QMetaObject::Connection Connect(Sender* sender, Signal signal, const QObject* context, F handler) {
    return QObject::connect(sender, signal, context, Guarded(std::move(handler)));
}
