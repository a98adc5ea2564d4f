// Compiled as C with -fms-extensions so that travesty's interface tables embed their base
// interfaces' slots and field offsets give absolute vtable positions.

#include "TravestyProbe.h"

// travesty names a few structures without the `struct` keyword, as C++ allows; give C the
// same names.
typedef struct v3_event_handler v3_event_handler;
// Each typedef names a struct tag that may still be incomplete, which C allows, so the headers can
// use the bare names in pointer types.
typedef struct v3_timer_handler v3_timer_handler;
typedef struct v3_attribute_list v3_attribute_list;
typedef struct v3_unit_info v3_unit_info;
typedef struct v3_program_list_info v3_program_list_info;

#include "travesty/audio_processor.h"
#include "travesty/component.h"
#include "travesty/edit_controller.h"
#include "travesty/events.h"
#include "travesty/factory.h"
#include "travesty/host.h"
#include "travesty/message.h"
#include "travesty/unit.h"
#include "travesty/view.h"

#include <stddef.h>
#include <string.h>

// Each SIZE entry pairs a key with the sizeof of a travesty type, widened to long long. The
// trailing comma in every macro lets entries follow one another with no separators.
#define SIZE(key, type) {key, (long long)sizeof(type)},
// Each OFF entry records a field's byte offset from the start of its travesty structure, as
// offsetof reports it.
#define OFF(key, type, field) {key, (long long)offsetof(type, field)},
// Each SLOT entry turns a function-pointer field's byte offset into a slot index by dividing by
// the pointer size. On a 64-bit build an offset of 24 bytes gives slot 3. This holds only because
// every table member is one pointer wide and, with base interfaces embedded, offsets count from
// the start of the whole table.
#define SLOT(key, type, field) {key, (long long)(offsetof(type, field) / sizeof(void*))},

// Key strings use the SDK-side names, while each macro's type and field arguments use travesty's
// names, so every entry states one fact under both namings. Entries are grouped: sizes and main
// offsets per structure, then the remaining fields, then the vtable slots of each interface. Keys
// are free-form text, so lookups must use the exact string. Renaming a key changes what a lookup
// finds, and renaming a travesty field breaks the build here.
const struct TravestyFact travestyFacts[] = {
    SIZE("sizeof PFactoryInfo", struct v3_factory_info)
    OFF("PFactoryInfo.url", struct v3_factory_info, url)
    OFF("PFactoryInfo.email", struct v3_factory_info, email)
    OFF("PFactoryInfo.flags", struct v3_factory_info, flags)
    SIZE("sizeof PClassInfo", struct v3_class_info)
    OFF("PClassInfo.cardinality", struct v3_class_info, cardinality)
    OFF("PClassInfo.category", struct v3_class_info, category)
    OFF("PClassInfo.name", struct v3_class_info, name)
    SIZE("sizeof PClassInfo2", struct v3_class_info_2)
    OFF("PClassInfo2.classFlags", struct v3_class_info_2, class_flags)
    OFF("PClassInfo2.subCategories", struct v3_class_info_2, sub_categories)
    OFF("PClassInfo2.vendor", struct v3_class_info_2, vendor)
    OFF("PClassInfo2.version", struct v3_class_info_2, version)
    OFF("PClassInfo2.sdkVersion", struct v3_class_info_2, sdk_version)
    SIZE("sizeof PClassInfoW", struct v3_class_info_3)
    OFF("PClassInfoW.name", struct v3_class_info_3, name)
    OFF("PClassInfoW.classFlags", struct v3_class_info_3, class_flags)
    OFF("PClassInfoW.subCategories", struct v3_class_info_3, sub_categories)
    OFF("PClassInfoW.vendor", struct v3_class_info_3, vendor)
    OFF("PClassInfoW.version", struct v3_class_info_3, version)
    OFF("PClassInfoW.sdkVersion", struct v3_class_info_3, sdk_version)

    SIZE("sizeof ProcessSetup", struct v3_process_setup)
    OFF("ProcessSetup.maxSamplesPerBlock", struct v3_process_setup, max_block_size)
    OFF("ProcessSetup.sampleRate", struct v3_process_setup, sample_rate)
    SIZE("sizeof AudioBusBuffers", struct v3_audio_bus_buffers)
    OFF("AudioBusBuffers.silenceFlags", struct v3_audio_bus_buffers, channel_silence_bitset)
    OFF("AudioBusBuffers.channelBuffers32", struct v3_audio_bus_buffers, channel_buffers_32)
    SIZE("sizeof ProcessData", struct v3_process_data)
    OFF("ProcessData.numSamples", struct v3_process_data, nframes)
    OFF("ProcessData.numOutputs", struct v3_process_data, num_output_buses)
    OFF("ProcessData.inputs", struct v3_process_data, inputs)
    OFF("ProcessData.outputs", struct v3_process_data, outputs)
    OFF("ProcessData.inputParameterChanges", struct v3_process_data, input_params)
    OFF("ProcessData.outputParameterChanges", struct v3_process_data, output_params)
    OFF("ProcessData.inputEvents", struct v3_process_data, input_events)
    OFF("ProcessData.outputEvents", struct v3_process_data, output_events)
    OFF("ProcessData.processContext", struct v3_process_data, ctx)
    SIZE("sizeof ProcessContext", struct v3_process_context)
    OFF("ProcessContext.sampleRate", struct v3_process_context, sample_rate)
    OFF("ProcessContext.projectTimeSamples", struct v3_process_context, project_time_in_samples)
    OFF("ProcessContext.systemTime", struct v3_process_context, system_time_ns)
    OFF("ProcessContext.continousTimeSamples", struct v3_process_context, continuous_time_in_samples)
    OFF("ProcessContext.projectTimeMusic", struct v3_process_context, project_time_quarters)
    OFF("ProcessContext.barPositionMusic", struct v3_process_context, bar_position_quarters)
    OFF("ProcessContext.cycleStartMusic", struct v3_process_context, cycle_start_quarters)
    OFF("ProcessContext.cycleEndMusic", struct v3_process_context, cycle_end_quarters)
    OFF("ProcessContext.tempo", struct v3_process_context, bpm)
    OFF("ProcessContext.timeSigNumerator", struct v3_process_context, time_sig_numerator)
    OFF("ProcessContext.timeSigDenominator", struct v3_process_context, time_sig_denom)
    OFF("ProcessContext.chord", struct v3_process_context, chord)
    OFF("ProcessContext.smpteOffsetSubframes", struct v3_process_context, smpte_offset_subframes)
    OFF("ProcessContext.frameRate", struct v3_process_context, frame_rate)
    OFF("ProcessContext.samplesToNextClock", struct v3_process_context, samples_to_next_clock)
    SIZE("sizeof Chord", struct v3_chord)
    OFF("Chord.chordMask", struct v3_chord, chord_mask)
    SIZE("sizeof FrameRate", struct v3_frame_rate)
    OFF("FrameRate.flags", struct v3_frame_rate, flags)

    SIZE("sizeof Event", struct v3_event)
    OFF("Event.ppqPosition", struct v3_event, ppq_position)
    OFF("Event.flags", struct v3_event, flags)
    OFF("Event.type", struct v3_event, type)
    OFF("Event.noteOn", struct v3_event, note_on)
    SIZE("sizeof NoteOnEvent", struct v3_event_note_on)
    OFF("NoteOnEvent.tuning", struct v3_event_note_on, tuning)
    OFF("NoteOnEvent.velocity", struct v3_event_note_on, velocity)
    OFF("NoteOnEvent.length", struct v3_event_note_on, length)
    OFF("NoteOnEvent.noteId", struct v3_event_note_on, note_id)
    SIZE("sizeof NoteOffEvent", struct v3_event_note_off)
    OFF("NoteOffEvent.velocity", struct v3_event_note_off, velocity)
    OFF("NoteOffEvent.noteId", struct v3_event_note_off, note_id)
    OFF("NoteOffEvent.tuning", struct v3_event_note_off, tuning)
    SIZE("sizeof DataEvent", struct v3_event_data)
    OFF("DataEvent.bytes", struct v3_event_data, bytes)
    SIZE("sizeof PolyPressureEvent", struct v3_event_poly_pressure)
    OFF("PolyPressureEvent.pressure", struct v3_event_poly_pressure, pressure)
    OFF("PolyPressureEvent.noteId", struct v3_event_poly_pressure, note_id)
    SIZE("sizeof NoteExpressionValueEvent", struct v3_event_note_expression_value)
    OFF("NoteExpressionValueEvent.value", struct v3_event_note_expression_value, value)
    SIZE("sizeof ChordEvent", struct v3_event_chord)
    OFF("ChordEvent.textLen", struct v3_event_chord, text_len)
    OFF("ChordEvent.text", struct v3_event_chord, text)
    SIZE("sizeof ScaleEvent", struct v3_event_scale)
    OFF("ScaleEvent.textLen", struct v3_event_scale, text_len)
    OFF("ScaleEvent.text", struct v3_event_scale, text)
    SIZE("sizeof LegacyMIDICCOutEvent", struct v3_event_legacy_midi_cc_out)
    OFF("LegacyMIDICCOutEvent.value2", struct v3_event_legacy_midi_cc_out, value2)

    SIZE("sizeof BusInfo", struct v3_bus_info)
    OFF("BusInfo.channelCount", struct v3_bus_info, channel_count)
    OFF("BusInfo.name", struct v3_bus_info, bus_name)
    OFF("BusInfo.busType", struct v3_bus_info, bus_type)
    OFF("BusInfo.flags", struct v3_bus_info, flags)
    SIZE("sizeof RoutingInfo", struct v3_routing_info)
    OFF("RoutingInfo.channel", struct v3_routing_info, channel)
    SIZE("sizeof ParameterInfo", struct v3_param_info)
    OFF("ParameterInfo.title", struct v3_param_info, title)
    OFF("ParameterInfo.shortTitle", struct v3_param_info, short_title)
    OFF("ParameterInfo.units", struct v3_param_info, units)
    OFF("ParameterInfo.stepCount", struct v3_param_info, step_count)
    OFF("ParameterInfo.defaultNormalizedValue", struct v3_param_info, default_normalised_value)
    OFF("ParameterInfo.unitId", struct v3_param_info, unit_id)
    OFF("ParameterInfo.flags", struct v3_param_info, flags)
    SIZE("sizeof UnitInfo", struct v3_unit_info)
    OFF("UnitInfo.name", struct v3_unit_info, name)
    OFF("UnitInfo.programListId", struct v3_unit_info, program_list_id)
    SIZE("sizeof ProgramListInfo", struct v3_program_list_info)
    OFF("ProgramListInfo.name", struct v3_program_list_info, name)
    OFF("ProgramListInfo.programCount", struct v3_program_list_info, programCount)
    SIZE("sizeof ViewRect", struct v3_view_rect)
    OFF("ViewRect.bottom", struct v3_view_rect, bottom)

    // The remaining fields.
    OFF("PFactoryInfo.vendor", struct v3_factory_info, vendor)
    OFF("PClassInfo.cid", struct v3_class_info, class_id)
    OFF("PClassInfo2.cid", struct v3_class_info_2, class_id)
    OFF("PClassInfo2.cardinality", struct v3_class_info_2, cardinality)
    OFF("PClassInfo2.category", struct v3_class_info_2, category)
    OFF("PClassInfo2.name", struct v3_class_info_2, name)
    OFF("PClassInfoW.cid", struct v3_class_info_3, class_id)
    OFF("PClassInfoW.cardinality", struct v3_class_info_3, cardinality)
    OFF("PClassInfoW.category", struct v3_class_info_3, category)
    OFF("ProcessSetup.processMode", struct v3_process_setup, process_mode)
    OFF("ProcessSetup.symbolicSampleSize", struct v3_process_setup, symbolic_sample_size)
    OFF("AudioBusBuffers.numChannels", struct v3_audio_bus_buffers, num_channels)
    OFF("AudioBusBuffers.channelBuffers64", struct v3_audio_bus_buffers, channel_buffers_64)
    OFF("ProcessData.processMode", struct v3_process_data, process_mode)
    OFF("ProcessData.symbolicSampleSize", struct v3_process_data, symbolic_sample_size)
    OFF("ProcessData.numInputs", struct v3_process_data, num_input_buses)
    OFF("ProcessContext.state", struct v3_process_context, state)
    OFF("Chord.keyNote", struct v3_chord, key_note)
    OFF("Chord.rootNote", struct v3_chord, root_note)
    OFF("FrameRate.framesPerSecond", struct v3_frame_rate, fps)
    OFF("Event.busIndex", struct v3_event, bus_index)
    OFF("Event.sampleOffset", struct v3_event, sample_offset)
    OFF("Event.noteOff", struct v3_event, note_off)
    OFF("Event.data", struct v3_event, data)
    OFF("Event.polyPressure", struct v3_event, poly_pressure)
    OFF("Event.noteExpressionValue", struct v3_event, note_exp_value)
    OFF("Event.chord", struct v3_event, chord)
    OFF("Event.scale", struct v3_event, scale)
    OFF("Event.midiCCOut", struct v3_event, midi_cc_out)
    OFF("NoteOnEvent.channel", struct v3_event_note_on, channel)
    OFF("NoteOnEvent.pitch", struct v3_event_note_on, pitch)
    OFF("NoteOffEvent.channel", struct v3_event_note_off, channel)
    OFF("NoteOffEvent.pitch", struct v3_event_note_off, pitch)
    OFF("DataEvent.size", struct v3_event_data, size)
    OFF("DataEvent.type", struct v3_event_data, type)
    OFF("PolyPressureEvent.channel", struct v3_event_poly_pressure, channel)
    OFF("PolyPressureEvent.pitch", struct v3_event_poly_pressure, pitch)
    OFF("NoteExpressionValueEvent.typeId", struct v3_event_note_expression_value, type_id)
    OFF("NoteExpressionValueEvent.noteId", struct v3_event_note_expression_value, note_id)
    OFF("ChordEvent.root", struct v3_event_chord, root)
    OFF("ChordEvent.bassNote", struct v3_event_chord, bass_note)
    OFF("ChordEvent.mask", struct v3_event_chord, mask)
    OFF("ScaleEvent.root", struct v3_event_scale, root)
    OFF("ScaleEvent.mask", struct v3_event_scale, mask)
    OFF("LegacyMIDICCOutEvent.controlNumber", struct v3_event_legacy_midi_cc_out, cc_number)
    OFF("LegacyMIDICCOutEvent.channel", struct v3_event_legacy_midi_cc_out, channel)
    OFF("LegacyMIDICCOutEvent.value", struct v3_event_legacy_midi_cc_out, value)
    OFF("BusInfo.mediaType", struct v3_bus_info, media_type)
    OFF("BusInfo.direction", struct v3_bus_info, direction)
    OFF("RoutingInfo.mediaType", struct v3_routing_info, media_type)
    OFF("RoutingInfo.busIndex", struct v3_routing_info, bus_idx)
    OFF("ParameterInfo.id", struct v3_param_info, param_id)
    OFF("UnitInfo.id", struct v3_unit_info, id)
    OFF("UnitInfo.parentUnitId", struct v3_unit_info, parent_unit_id)
    OFF("ProgramListInfo.id", struct v3_program_list_info, id)
    OFF("ViewRect.left", struct v3_view_rect, left)
    OFF("ViewRect.top", struct v3_view_rect, top)
    OFF("ViewRect.right", struct v3_view_rect, right)

    SLOT("slot FUnknown.queryInterface", struct v3_funknown, query_interface)
    SLOT("slot FUnknown.addRef", struct v3_funknown, ref)
    SLOT("slot FUnknown.release", struct v3_funknown, unref)
    SLOT("slot IPluginBase.initialize", struct v3_plugin_base, initialize)
    SLOT("slot IPluginBase.terminate", struct v3_plugin_base, terminate)
    SLOT("slot IPluginFactory.getFactoryInfo", struct v3_plugin_factory, get_factory_info)
    SLOT("slot IPluginFactory.countClasses", struct v3_plugin_factory, num_classes)
    SLOT("slot IPluginFactory.getClassInfo", struct v3_plugin_factory, get_class_info)
    SLOT("slot IPluginFactory.createInstance", struct v3_plugin_factory, create_instance)
    SLOT("slot IPluginFactory2.getClassInfo2", struct v3_plugin_factory_2, get_class_info_2)
    SLOT("slot IPluginFactory3.getClassInfoUnicode", struct v3_plugin_factory_3, get_class_info_utf16)
    SLOT("slot IPluginFactory3.setHostContext", struct v3_plugin_factory_3, set_host_context)
    SLOT("slot IComponent.getControllerClassId", struct v3_component, get_controller_class_id)
    SLOT("slot IComponent.setIoMode", struct v3_component, set_io_mode)
    SLOT("slot IComponent.getBusCount", struct v3_component, get_bus_count)
    SLOT("slot IComponent.getBusInfo", struct v3_component, get_bus_info)
    SLOT("slot IComponent.getRoutingInfo", struct v3_component, get_routing_info)
    SLOT("slot IComponent.activateBus", struct v3_component, activate_bus)
    SLOT("slot IComponent.setActive", struct v3_component, set_active)
    SLOT("slot IComponent.setState", struct v3_component, set_state)
    SLOT("slot IComponent.getState", struct v3_component, get_state)
    SLOT("slot IAudioProcessor.setBusArrangements", struct v3_audio_processor, set_bus_arrangements)
    SLOT("slot IAudioProcessor.getBusArrangement", struct v3_audio_processor, get_bus_arrangement)
    SLOT("slot IAudioProcessor.canProcessSampleSize", struct v3_audio_processor, can_process_sample_size)
    SLOT("slot IAudioProcessor.getLatencySamples", struct v3_audio_processor, get_latency_samples)
    SLOT("slot IAudioProcessor.setupProcessing", struct v3_audio_processor, setup_processing)
    SLOT("slot IAudioProcessor.setProcessing", struct v3_audio_processor, set_processing)
    SLOT("slot IAudioProcessor.process", struct v3_audio_processor, process)
    SLOT("slot IAudioProcessor.getTailSamples", struct v3_audio_processor, get_tail_samples)
    SLOT("slot IProcessContextRequirements.getProcessContextRequirements", struct v3_process_context_requirements,
         get_process_context_requirements)
    SLOT("slot IEditController.setComponentState", struct v3_edit_controller, set_component_state)
    SLOT("slot IEditController.setState", struct v3_edit_controller, set_state)
    SLOT("slot IEditController.getState", struct v3_edit_controller, get_state)
    SLOT("slot IEditController.getParameterCount", struct v3_edit_controller, get_parameter_count)
    SLOT("slot IEditController.getParameterInfo", struct v3_edit_controller, get_parameter_info)
    SLOT("slot IEditController.getParamStringByValue", struct v3_edit_controller, get_parameter_string_for_value)
    SLOT("slot IEditController.getParamValueByString", struct v3_edit_controller, get_parameter_value_for_string)
    SLOT("slot IEditController.normalizedParamToPlain", struct v3_edit_controller, normalised_parameter_to_plain)
    SLOT("slot IEditController.plainParamToNormalized", struct v3_edit_controller, plain_parameter_to_normalised)
    SLOT("slot IEditController.getParamNormalized", struct v3_edit_controller, get_parameter_normalised)
    SLOT("slot IEditController.setParamNormalized", struct v3_edit_controller, set_parameter_normalised)
    SLOT("slot IEditController.setComponentHandler", struct v3_edit_controller, set_component_handler)
    SLOT("slot IEditController.createView", struct v3_edit_controller, create_view)
    SLOT("slot IUnitInfo.getUnitCount", struct v3_unit_information, get_unit_count)
    SLOT("slot IUnitInfo.getUnitInfo", struct v3_unit_information, get_unit_info)
    SLOT("slot IUnitInfo.getProgramListCount", struct v3_unit_information, get_program_list_count)
    SLOT("slot IUnitInfo.getProgramListInfo", struct v3_unit_information, get_program_list_info)
    SLOT("slot IUnitInfo.getProgramName", struct v3_unit_information, get_program_name)
    SLOT("slot IUnitInfo.getProgramInfo", struct v3_unit_information, get_program_info)
    SLOT("slot IUnitInfo.hasProgramPitchNames", struct v3_unit_information, has_program_pitch_names)
    SLOT("slot IUnitInfo.getProgramPitchName", struct v3_unit_information, get_program_pitch_name)
    SLOT("slot IUnitInfo.getSelectedUnit", struct v3_unit_information, get_selected_unit)
    SLOT("slot IUnitInfo.selectUnit", struct v3_unit_information, select_unit)
    SLOT("slot IUnitInfo.getUnitByBus", struct v3_unit_information, get_unit_by_bus)
    SLOT("slot IUnitInfo.setUnitProgramData", struct v3_unit_information, set_unit_program_data)
    SLOT("slot IMidiMapping.getMidiControllerAssignment", struct v3_midi_mapping, get_midi_controller_assignment)
    SLOT("slot IConnectionPoint.connect", struct v3_connection_point, connect)
    SLOT("slot IConnectionPoint.disconnect", struct v3_connection_point, disconnect)
    SLOT("slot IConnectionPoint.notify", struct v3_connection_point, notify)
    SLOT("slot IMessage.getMessageID", struct v3_message, get_message_id)
    SLOT("slot IMessage.setMessageID", struct v3_message, set_message_id)
    SLOT("slot IMessage.getAttributes", struct v3_message, get_attributes)
    SLOT("slot IAttributeList.setInt", struct v3_attribute_list, set_int)
    SLOT("slot IAttributeList.getInt", struct v3_attribute_list, get_int)
    SLOT("slot IAttributeList.setFloat", struct v3_attribute_list, set_float)
    SLOT("slot IAttributeList.getFloat", struct v3_attribute_list, get_float)
    SLOT("slot IAttributeList.setString", struct v3_attribute_list, set_string)
    SLOT("slot IAttributeList.getString", struct v3_attribute_list, get_string)
    SLOT("slot IAttributeList.setBinary", struct v3_attribute_list, set_binary)
    SLOT("slot IAttributeList.getBinary", struct v3_attribute_list, get_binary)
    SLOT("slot IBStream.read", struct v3_bstream, read)
    SLOT("slot IBStream.write", struct v3_bstream, write)
    SLOT("slot IBStream.seek", struct v3_bstream, seek)
    SLOT("slot IBStream.tell", struct v3_bstream, tell)
    SLOT("slot IComponentHandler.beginEdit", struct v3_component_handler, begin_edit)
    SLOT("slot IComponentHandler.performEdit", struct v3_component_handler, perform_edit)
    SLOT("slot IComponentHandler.endEdit", struct v3_component_handler, end_edit)
    SLOT("slot IComponentHandler.restartComponent", struct v3_component_handler, restart_component)
    SLOT("slot IComponentHandler2.setDirty", struct v3_component_handler2, set_dirty)
    SLOT("slot IComponentHandler2.requestOpenEditor", struct v3_component_handler2, request_open_editor)
    SLOT("slot IComponentHandler2.startGroupEdit", struct v3_component_handler2, start_group_edit)
    SLOT("slot IComponentHandler2.finishGroupEdit", struct v3_component_handler2, finish_group_edit)
    SLOT("slot IHostApplication.getName", struct v3_host_application, get_name)
    SLOT("slot IHostApplication.createInstance", struct v3_host_application, create_instance)
    SLOT("slot IPlugView.isPlatformTypeSupported", struct v3_plugin_view, is_platform_type_supported)
    SLOT("slot IPlugView.attached", struct v3_plugin_view, attached)
    SLOT("slot IPlugView.removed", struct v3_plugin_view, removed)
    SLOT("slot IPlugView.onWheel", struct v3_plugin_view, on_wheel)
    SLOT("slot IPlugView.onKeyDown", struct v3_plugin_view, on_key_down)
    SLOT("slot IPlugView.onKeyUp", struct v3_plugin_view, on_key_up)
    SLOT("slot IPlugView.getSize", struct v3_plugin_view, get_size)
    SLOT("slot IPlugView.onSize", struct v3_plugin_view, on_size)
    SLOT("slot IPlugView.onFocus", struct v3_plugin_view, on_focus)
    SLOT("slot IPlugView.setFrame", struct v3_plugin_view, set_frame)
    SLOT("slot IPlugView.canResize", struct v3_plugin_view, can_resize)
    SLOT("slot IPlugView.checkSizeConstraint", struct v3_plugin_view, check_size_constraint)
    SLOT("slot IPlugFrame.resizeView", struct v3_plugin_frame, resize_view)
    SLOT("slot IPlugViewContentScaleSupport.setContentScaleFactor", struct v3_plugin_view_content_scale,
         set_content_scale_factor)
    SLOT("slot IEventList.getEventCount", struct v3_event_list, get_event_count)
    SLOT("slot IEventList.getEvent", struct v3_event_list, get_event)
    SLOT("slot IEventList.addEvent", struct v3_event_list, add_event)
    SLOT("slot IParameterChanges.getParameterCount", struct v3_param_changes, get_param_count)
    SLOT("slot IParameterChanges.getParameterData", struct v3_param_changes, get_param_data)
    SLOT("slot IParameterChanges.addParameterData", struct v3_param_changes, add_param_data)
    SLOT("slot IParamValueQueue.getParameterId", struct v3_param_value_queue, get_param_id)
    SLOT("slot IParamValueQueue.getPointCount", struct v3_param_value_queue, get_point_count)
    SLOT("slot IParamValueQueue.getPoint", struct v3_param_value_queue, get_point)
    SLOT("slot IParamValueQueue.addPoint", struct v3_param_value_queue, add_point)
    SLOT("slot IRunLoop.registerEventHandler", struct v3_run_loop, register_event_handler)
    SLOT("slot IRunLoop.unregisterEventHandler", struct v3_run_loop, unregister_event_handler)
    SLOT("slot IRunLoop.registerTimer", struct v3_run_loop, register_timer)
    SLOT("slot IRunLoop.unregisterTimer", struct v3_run_loop, unregister_timer)
    SLOT("slot IEventHandler.onFDIsSet", struct v3_event_handler, on_fd_is_set)
    SLOT("slot ITimerHandler.onTimer", struct v3_timer_handler, on_timer)
};
// Derived from the array's size, so adding or removing an entry needs no manual count; the cast
// narrows the result to int.
const int travestyFactCount = (int)(sizeof(travestyFacts) / sizeof(travestyFacts[0]));

// Pairs each interface name with travesty's id bytes. The names match the interface part of the
// slot keys above, such as IComponent and slot IComponent.setState.
const struct TravestyIid travestyIids[] = {
    {"FUnknown", v3_funknown_iid},
    {"IPluginBase", v3_plugin_base_iid},
    {"IPluginFactory", v3_plugin_factory_iid},
    {"IPluginFactory2", v3_plugin_factory_2_iid},
    {"IPluginFactory3", v3_plugin_factory_3_iid},
    {"IComponent", v3_component_iid},
    {"IAudioProcessor", v3_audio_processor_iid},
    {"IProcessContextRequirements", v3_process_context_requirements_iid},
    {"IEditController", v3_edit_controller_iid},
    {"IUnitInfo", v3_unit_information_iid},
    {"IMidiMapping", v3_midi_mapping_iid},
    {"IConnectionPoint", v3_connection_point_iid},
    {"IMessage", v3_message_iid},
    {"IAttributeList", v3_attribute_list_iid},
    {"IBStream", v3_bstream_iid},
    {"IComponentHandler", v3_component_handler_iid},
    {"IComponentHandler2", v3_component_handler2_iid},
    {"IHostApplication", v3_host_application_iid},
    {"IPlugView", v3_plugin_view_iid},
    {"IPlugFrame", v3_plugin_frame_iid},
    {"IEventList", v3_event_list_iid},
    {"IParameterChanges", v3_param_changes_iid},
    {"IParamValueQueue", v3_param_value_queue_iid},
    {"IRunLoop", v3_run_loop_iid},
    {"IEventHandler", v3_event_handler_iid},
    {"ITimerHandler", v3_timer_handler_iid},
    {"IPlugViewContentScaleSupport", v3_plugin_view_content_scale_iid},
};
// Counted the same way as travestyFactCount.
const int travestyIidCount = (int)(sizeof(travestyIids) / sizeof(travestyIids[0]));

// ---- calls through the C tables ----

#define TABLE(type, obj) (*(struct type**)(obj))

// Every helper relies on the TABLE macro. A travesty object pointer points at a pointer to its
// function table, so one dereference gives the table, and the object itself is passed back as the
// first argument of each call. Casting to a table type that does not match the object's real
// interface calls the wrong slot, so each helper must be handed a pointer of the interface its
// name says.
int32_t travestyQueryInterface(void* obj, const uint8_t* iid, void** out)
{
    return TABLE(v3_funknown, obj)->query_interface(obj, iid, out);
}

// Returns the count left after the release, which tests compare with 0 to see an object freed.
uint32_t travestyRelease(void* obj)
{
    return TABLE(v3_funknown, obj)->unref(obj);
}

int32_t travestyFactoryInfo(void* factory, char* vendor64, int32_t* flags)
{
    // Stack storage that the callee fills; nothing of it outlives this call except the copied
    // fields.
    struct v3_factory_info info;
    // Fills every byte with a non-zero pattern first, so a field the callee does not write cannot
    // pass as an empty string or zero flags.
    memset(&info, 0x55, sizeof(info));
    int32_t result = TABLE(v3_plugin_factory, factory)->get_factory_info(factory, &info);
    // Copies the full 64-byte vendor field whatever the result, so vendor64 must hold 64 bytes.
    memcpy(vendor64, info.vendor, 64);
    *flags = info.flags;
    return result;
}

// Returns the class count directly, e.g. 1 for the single-class test factory.
int32_t travestyFactoryCountClasses(void* factory)
{
    return TABLE(v3_plugin_factory, factory)->num_classes(factory);
}

int32_t travestyFactoryClassInfo(void* factory, int32_t index, char* category32, char* name64)
{
    struct v3_class_info info;
    // Uses the same fill as travestyFactoryInfo, so an unwritten category or name shows the
    // pattern instead of an empty string.
    memset(&info, 0x55, sizeof(info));
    int32_t result = TABLE(v3_plugin_factory, factory)->get_class_info(factory, index, &info);
    // Fixed copies of 32 and 64 bytes, made even when the call fails; the caller's buffers must be
    // at least that large.
    memcpy(category32, info.category, 32);
    memcpy(name64, info.name, 64);
    return result;
}

int32_t travestyFactoryClassInfo2(void* factory, int32_t index, char* subCategories128)
{
    struct v3_class_info_2 info;
    memset(&info, 0x55, sizeof(info));
    // Reaches the factory-2 slot through the same pointer. This works because the factory-2 table
    // starts with every factory-1 slot, as the build flags arrange.
    int32_t result = TABLE(v3_plugin_factory_2, factory)->get_class_info_2(factory, index, &info);
    // Copies all 128 bytes of the subcategory field, where the test effect's Fx is expected.
    memcpy(subCategories128, info.sub_categories, 128);
    return result;
}

int32_t travestyFactoryClassInfoUnicode(void* factory, int32_t index, int16_t* name64)
{
    struct v3_class_info_3 info;
    memset(&info, 0x55, sizeof(info));
    // The UTF-16 variant fills 16-bit name units; for the test class the name's first unit is T.
    int32_t result = TABLE(v3_plugin_factory_3, factory)->get_class_info_utf16(factory, index, &info);
    // Copies the whole name array by its size in bytes, so name64 must hold that many bytes.
    memcpy(name64, info.name, sizeof(info.name));
    return result;
}

int32_t travestyFactoryCreateInstance(void* factory, const uint8_t* cid, const uint8_t* iid, void** out)
{
    // Passes the class id and the interface id as raw bytes; on success, out receives the
    // requested interface pointer.
    return TABLE(v3_plugin_factory, factory)->create_instance(factory, cid, iid, out);
}

int32_t travestyComponentInitialize(void* component, void* context)
{
    // travesty passes objects as a pointer to a table pointer, hence the cast of the host context
    // to v3_funknown**. initialize and terminate come from the plug-in base slots embedded at the
    // start of the component table.
    return TABLE(v3_component, component)->initialize(component, (struct v3_funknown**)context);
}

int32_t travestyComponentTerminate(void* component)
{
    // The same base slot also serves a controller pointer, as the call test's tear-down uses it.
    return TABLE(v3_component, component)->terminate(component);
}

int32_t travestyComponentBusCount(void* component, int32_t mediaType, int32_t direction)
{
    // Returns the count directly, e.g. 1 for the effect's single event input.
    return TABLE(v3_component, component)->get_bus_count(component, mediaType, direction);
}

int32_t travestyComponentBusChannels(void* component, int32_t mediaType, int32_t direction, int32_t index,
                                     int32_t* channels)
{
    struct v3_bus_info info;
    // Zeroed so that a failing call that writes nothing reports 0 channels; channel_count is read
    // back whatever the result.
    memset(&info, 0, sizeof(info));
    int32_t result = TABLE(v3_component, component)->get_bus_info(component, mediaType, direction, index, &info);
    *channels = info.channel_count;
    return result;
}

int32_t travestyComponentSetState(void* component, void* stream)
{
    // Streams are passed in travesty's pointer-to-table form, like the host context.
    return TABLE(v3_component, component)->set_state(component, (struct v3_bstream**)stream);
}

int32_t travestyComponentGetState(void* component, void* stream)
{
    return TABLE(v3_component, component)->get_state(component, (struct v3_bstream**)stream);
}

int32_t travestyProcessorGetBusArrangement(void* processor, int32_t direction, int32_t index, uint64_t* arr)
{
    // Writes the 64-bit speaker mask straight into arr; for the stereo input the test expects the
    // stereo mask.
    return TABLE(v3_audio_processor, processor)->get_bus_arrangement(processor, direction, index, arr);
}

int32_t travestyProcessorSetupProcessing(void* processor, int32_t sampleSize, int32_t maxBlock, double rate)
{
    struct v3_process_setup setup;
    // Process mode 0 is fixed. The four fields set here are the four ProcessSetup fields that the
    // facts table records, so the whole structure is initialized.
    setup.process_mode = 0;
    setup.symbolic_sample_size = sampleSize;
    setup.max_block_size = maxBlock;
    setup.sample_rate = rate;
    return TABLE(v3_audio_processor, processor)->setup_processing(processor, &setup);
}

uint32_t travestyProcessorTailSamples(void* processor)
{
    // Returns the tail length unchanged; the test compares it with kNoTail.
    return TABLE(v3_audio_processor, processor)->get_tail_samples(processor);
}

int32_t travestyProcessorProcessEmpty(void* processor)
{
    struct v3_process_data data;
    // Zeroing gives 0 samples, 0 input and output buses, and null buffer, change, event and
    // context pointers, so process is called with nothing to do.
    memset(&data, 0, sizeof(data));
    return TABLE(v3_audio_processor, processor)->process(processor, &data);
}

int32_t travestyControllerSetState(void* controller, void* stream)
{
    // The controller's own state slot, distinct from the component's set_state; for the test
    // effect it answers kNotImplemented.
    return TABLE(v3_edit_controller, controller)->set_state(controller, (struct v3_bstream**)stream);
}

int32_t travestyControllerGetState(void* controller, void* stream)
{
    // Likewise distinct from the component's get_state, so it writes nothing to the shared test
    // stream.
    return TABLE(v3_edit_controller, controller)->get_state(controller, (struct v3_bstream**)stream);
}

int32_t travestyControllerParameterCount(void* controller)
{
    // For the test effect the count includes the program-change parameter as well as Gain and
    // Mode.
    return TABLE(v3_edit_controller, controller)->get_parameter_count(controller);
}

int32_t travestyControllerParameterId(void* controller, int32_t index, uint32_t* id)
{
    struct v3_param_info info;
    // Zeroed because param_id is read back even when the call fails, as it does for an index past
    // the last parameter.
    memset(&info, 0, sizeof(info));
    int32_t result = TABLE(v3_edit_controller, controller)->get_parameter_info(controller, index, &info);
    *id = info.param_id;
    return result;
}

double travestyControllerNormalizedToPlain(void* controller, uint32_t id, double normalized)
{
    // Normalized values go in and plain values come out as doubles: Gain, with range 0 to 10,
    // turns 0.5 into 5.
    return TABLE(v3_edit_controller, controller)->normalised_parameter_to_plain(controller, id, normalized);
}

int32_t travestyControllerSetNormalized(void* controller, uint32_t id, double normalized)
{
    // Stores the normalized value; a later get for the same id is expected to return it, e.g.
    // 0.75.
    return TABLE(v3_edit_controller, controller)->set_parameter_normalised(controller, id, normalized);
}

double travestyControllerGetNormalized(void* controller, uint32_t id)
{
    // Returns the stored normalized value for id as a double.
    return TABLE(v3_edit_controller, controller)->get_parameter_normalised(controller, id);
}

void* travestyControllerCreateView(void* controller, const char* name)
{
    // Returns the new view as an untyped pointer, which the caller releases through
    // travestyRelease; a null name is passed through unchanged.
    return TABLE(v3_edit_controller, controller)->create_view(controller, name);
}

int32_t travestyUnitProgramListCount(void* unitInfo)
{
    // Counts the program lists the unit info reports: one for the test effect.
    return TABLE(v3_unit_information, unitInfo)->get_program_list_count(unitInfo);
}

int32_t travestyUnitProgramName(void* unitInfo, int32_t listId, int32_t index, int16_t* name128)
{
    // Writes the program name straight into name128 as UTF-16 units, so the buffer must hold 128
    // of them; an index past the list's end fails.
    return TABLE(v3_unit_information, unitInfo)->get_program_name(unitInfo, listId, index, name128);
}

int32_t travestyViewGetSize(void* view, int32_t* width, int32_t* height)
{
    struct v3_view_rect rect;
    // Zeroed so that a failing call that writes nothing reports a 0 by 0 size.
    memset(&rect, 0, sizeof(rect));
    // The size is right minus left by bottom minus top, so a rect of 0, 0, 300, 200 gives 300 by
    // 200.
    int32_t result = TABLE(v3_plugin_view, view)->get_size(view, &rect);
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return result;
}

int32_t travestyViewPlatformTypeSupported(void* view, const char* type)
{
    // The type string goes through as is; the test view accepts only the X11 embed type.
    return TABLE(v3_plugin_view, view)->is_platform_type_supported(view, type);
}
