// The lines the game adds when the disk lets it down.
#include <cerrno>
#include <string>

#include "userInterface/localization.hpp"
#include "userInterface/localizationFrame.hpp"

namespace localization {

namespace {

// What the system said, in the words of each language: the failures a player can mend have
// words of their own; any other is given as the system words it.
struct Reason {
    // These are strings rather than views because the default case builds its words at run time
    // from the system's message.
    std::string spanish;
    std::string english;
};

// The reason is matched on why.value() alone, against errno numbers. Failures a player can act on
// get fixed wording in each language; for example, ENOSPC, EDQUOT and EFBIG all read "the disk is
// full".
Reason reason_of(std::error_code why) {
    switch (why.value()) {
        case EACCES:
        case EPERM:
            return {"sin permiso para escribir en ella", "no permission to write there"};
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return {"el disco está lleno", "the disk is full"};
        case EROFS:
            return {"el disco es de solo lectura", "the disk is read-only"};
        case ENOTDIR:
        // EEXIST shares ENOTDIR's wording: something other than a folder stands where the folder
        // should be.
        case EEXIST:
            return {"no es una carpeta", "it is not a folder"};
        // This is the wording for a save folder that another running game has locked.
        case EWOULDBLOCK:
            return {"otra partida abierta la está usando", "another open game is using it"};
        case ENOMEM:
            return {"no queda memoria", "out of memory"};
        case EIO:
            return {"el disco ha fallado", "the disk failed"};
        // Any other number falls through to here. The message is escaped once and used for both
        // languages, so a Spanish game shows the system's own text unchanged.
        default: {
            // The system's own words may hold anything: they are shown as they are, never as
            // markup.
            const std::string said = terminalManager::escape_markup(why.message());
            return {said, said};
        }
    }
}

}  // namespace

// The folder and the reason fill the two placeholders in order. The reason is worded in each
// language by reason_of, or is the same escaped system message in both.
void sys_save_error_1(const TS& ts, TB& tb, std::string_view folder, std::error_code why) {
    const Reason reason = reason_of(why);
    frame::show(ts, tb,
                {"Error: no se ha podido guardar la partida en {} ({}). La partida guardada "
                 "anterior, si la hay, sigue intacta.",
                 frame::values(folder, reason.spanish)},
                {"Error: the game could not be saved in {} ({}). The earlier saved game, if any, "
                 "is left untouched.",
                 frame::values(folder, reason.english)});
}

// This is a yes/no question with no values; the answer is read elsewhere.
void sys_save_error_2(const TS& ts, TB& tb) {
    frame::show(ts, tb,
                {"¿Cerrar sin guardar? Se perderá lo que hayas jugado desde la última vez que se "
                 "guardó. (sí / no)"},
                {"Close without saving? Whatever you have played since the game was last saved "
                 "will be lost. (yes / no)"});
}

// This is shown when play resumes after a failed save.
void sys_save_error_3(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"La partida sigue."}, {"The game goes on."});
}

// ---- a saved game that cannot be loaded: at the load command the game goes on as it was;
// at continuing, a new game has begun. Each names where the file now is.

void sys_load_error_1(const TS& ts, TB& tb, std::string_view keptAs) {
    // keptAs is the name the damaged file was moved to. The load command leaves the current game
    // running.
    frame::show(ts, tb,
                {"Error: la partida guardada está dañada y no se puede cargar. Se ha apartado "
                 "como {} y la partida sigue como estaba.",
                 frame::values(keptAs)},
                {"Error: the saved game is damaged and cannot be loaded. It has been set aside "
                 "as {} and the game goes on as it was.",
                 frame::values(keptAs)});
}

void sys_load_error_2(const TS& ts, TB& tb, std::string_view path) {
    // This is used when the damaged file could not be moved, so the line names where it still
    // lies.
    frame::show(ts, tb,
                {"Error: la partida guardada está dañada y no se puede cargar. No se ha podido "
                 "apartar, así que se queda en {}; la partida sigue como estaba.",
                 frame::values(path)},
                {"Error: the saved game is damaged and cannot be loaded. It could not be set "
                 "aside, so it stays at {}; the game goes on as it was.",
                 frame::values(path)});
}

void sys_load_error_3(const TS& ts, TB& tb, std::string_view keptAs) {
    // The file could not be read at all and was moved aside untouched; keptAs is its new name.
    frame::show(ts, tb,
                {"Error: no se ha podido leer la partida guardada. Se ha apartado sin tocarla "
                 "como {} y la partida sigue como estaba.",
                 frame::values(keptAs)},
                {"Error: the saved game could not be read. It has been set aside untouched as "
                 "{} and the game goes on as it was.",
                 frame::values(keptAs)});
}

void sys_load_error_4(const TS& ts, TB& tb, std::string_view path) {
    // The file could not be read or moved, so path is where it still lies.
    frame::show(ts, tb,
                {"Error: no se ha podido leer la partida guardada, que se queda en {}. La "
                 "partida sigue como estaba.",
                 frame::values(path)},
                {"Error: the saved game could not be read; it stays at {}. The game goes on as "
                 "it was.",
                 frame::values(path)});
}

void sys_continue_error_1(const TS& ts, TB& tb) {
    // tell_why_not_continued shows this for LoadResult::noSavefile; a new game has already been
    // set up by then.
    frame::show(ts, tb,
                {"No hay ninguna partida guardada que continuar: empieza una partida nueva."},
                {"There is no saved game to continue: a new game begins."});
}

void sys_continue_error_2(const TS& ts, TB& tb, std::string_view keptAs) {
    // tell_why_not_continued picks this for a damaged save when keptAs is not empty, that is, when
    // the file was moved aside.
    frame::show(ts, tb,
                {"La partida guardada está dañada y no se ha podido continuar. Se ha apartado "
                 "como {} y ha empezado una partida nueva.",
                 frame::values(keptAs)},
                {"The saved game is damaged and could not be continued. It has been set aside "
                 "as {} and a new game has begun.",
                 frame::values(keptAs)});
}

void sys_continue_error_3(const TS& ts, TB& tb, std::string_view path) {
    // This is the damaged case with an empty keptAs: the file stayed where it was, so its path is
    // shown.
    frame::show(ts, tb,
                {"La partida guardada está dañada y no se ha podido continuar. No se ha podido "
                 "apartar, así que se queda en {}. Ha empezado una partida nueva.",
                 frame::values(path)},
                {"The saved game is damaged and could not be continued. It could not be set "
                 "aside, so it stays at {}. A new game has begun.",
                 frame::values(path)});
}

void sys_continue_error_4(const TS& ts, TB& tb, std::string_view keptAs) {
    // tell_why_not_continued uses this for an unreadable save that was moved aside as keptAs.
    frame::show(ts, tb,
                {"No se ha podido leer la partida guardada. Se ha apartado sin tocarla como {} "
                 "y ha empezado una partida nueva.",
                 frame::values(keptAs)},
                {"The saved game could not be read. It has been set aside untouched as {} and "
                 "a new game has begun.",
                 frame::values(keptAs)});
}

void sys_continue_error_5(const TS& ts, TB& tb, std::string_view path) {
    // This is the unreadable case with an empty keptAs, naming the path where the file stayed.
    frame::show(ts, tb,
                {"No se ha podido leer la partida guardada, que se queda en {}. Ha empezado una "
                 "partida nueva.",
                 frame::values(path)},
                {"The saved game could not be read; it stays at {}. A new game has begun.",
                 frame::values(path)});
}

}  // namespace localization
