object frmTOCTopicProperties: TfrmTOCTopicProperties
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = 'Topic Properties'
  ClientHeight = 150
  ClientWidth = 320
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object lblName: TLabel
    Left = 12
    Top = 12
    Caption = 'Name'
  end
  object edtName: TEdit
    Left = 12
    Top = 28
    Width = 296
    Height = 21
  end
  object lblPage: TLabel
    Left = 12
    Top = 60
    Caption = 'Page To Link To'
  end
  object cboPage: TComboBox
    Left = 12
    Top = 76
    Width = 296
    Height = 21
    Style = csDropDownList
  end
  object btnOK: TButton
    Left = 152
    Top = 114
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = mrOk
  end
  object btnCancel: TButton
    Left = 233
    Top = 114
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = mrCancel
  end
end
